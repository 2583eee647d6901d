/*
 * Creates this widget class's file store once, on first use.
 */
#include "promo/NativeAdsUtils.h"

const PromoFileStore& NativeAdsUtils::Store() {
    static const PromoFileStore store("Tolvix_NativeAds.json", "NativeAds_");
    return store;
}
