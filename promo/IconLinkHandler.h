#pragma once
// A single-promotion widget; its cache files and log prefix are its row of PromoVariant.
#include "promo/PromoHandler.h"

class IconLinkHandler : public PromoHandler<IconLinkHandler> {
public:
    static constexpr std::string_view kName = "IconLinkHandler";
};
