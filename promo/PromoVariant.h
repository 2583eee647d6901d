#pragma once
// What sets the six promotion widget classes apart, one row per class: the file-store class that
// names its cache files (the descriptor file and the icon prefix) and its log prefix.
#include <string_view>

#include "promo/PromoFileStore.h"

struct PromoVariant {
    std::string_view widget;
    std::string_view fileStore;
    PromoFileStore store;
    std::string_view prefix;

    // The row of a widget class.
    static const PromoVariant& Of(std::string_view widget);
};
