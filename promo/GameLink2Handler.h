#pragma once
// A single-promotion widget with the cache files of GameLink2Utils and the log prefix "NativeAds: ".
#include "promo/SinglePromoWidget.h"

class GameLink2Handler : public SinglePromoWidget {
public:
    static void Register();
    // Set once this run has started the class's descriptor download; shared by every instance.
    static inline bool _updatesChecked = false;

protected:
    bool& updatesChecked() const override { return _updatesChecked; }
    const PromoFileStore& store() const override;
    std::string_view prefix() const override { return "NativeAds: "; }
};
