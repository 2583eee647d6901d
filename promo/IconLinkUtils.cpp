/*
 * Owns the icon widget's file store, shared by all callers.
 */
#include "promo/IconLinkUtils.h"

const PromoFileStore& IconLinkUtils::Store() {
    static const PromoFileStore store("icon_Ads.json", "IconAds_");
    return store;
}
