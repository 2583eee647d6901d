#pragma once
// A single-promotion widget with the cache files of SelfCrossPromoUtils and the log prefix "SelfCrossPromo: ".
#include "promo/SinglePromoWidget.h"

class SelfCrossPromotionHandler : public SinglePromoWidget {
public:
    static void Register();
    // Set once this run has started the class's descriptor download; shared by every instance.
    static inline bool _updatesChecked = false;

    Routine updateMoreAppsPage(std::string responseJson) { return AdoptDescriptor(std::move(responseJson)); }

protected:
    bool& updatesChecked() const override { return _updatesChecked; }
    const PromoFileStore& store() const override;
    std::string_view prefix() const override { return "SelfCrossPromo: "; }
    Routine CatalogueUpdate(std::string responseJson) override { return updateMoreAppsPage(std::move(responseJson)); }
};
