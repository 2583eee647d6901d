#pragma once
// A single-promotion widget; its cache files and log prefix are its row of PromoVariant.
#include "promo/PromoHandler.h"

class NativeAdsHandler : public PromoHandler<NativeAdsHandler> {
public:
    static constexpr std::string_view kName = "NativeAdsHandler";
};
