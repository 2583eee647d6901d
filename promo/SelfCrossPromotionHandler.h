#pragma once
// A single-promotion widget; its cache files and log prefix are its row of PromoVariant. Its
// catalogue update routine and its close control's scene field have names of their own.
#include "promo/PromoHandler.h"

class SelfCrossPromotionHandler : public PromoHandler<SelfCrossPromotionHandler> {
public:
    static constexpr std::string_view kName = "SelfCrossPromotionHandler";
    static constexpr std::string_view kCloseField = "closeBtn";

    Routine updateMoreAppsPage(std::string responseJson) { return AdoptDescriptor(std::move(responseJson)); }

protected:
    Routine CatalogueUpdate(std::string responseJson) override { return updateMoreAppsPage(std::move(responseJson)); }
};
