/*
 * Supplies the GameLink3 file store, created once when first needed.
 */
#include "promo/GameLink3Utils.h"

const PromoFileStore& GameLink3Utils::Store() {
    static const PromoFileStore store("GameLink3_NativeAds.json", "Gamelink3NativeAds_");
    return store;
}
