/*
 * Builds the GameLink2 widget's file store on the first call.
 */
#include "promo/GameLink2Utils.h"

const PromoFileStore& GameLink2Utils::Store() {
    static const PromoFileStore store("GameLink2_NativeAds.json", "Gamelink2NativeAds_");
    return store;
}
