/*
 * Creates the MoreApps file store on first use and shares it afterwards.
 */
#include "promo/Utils.h"

const PromoFileStore& Utils::Store() {
    static const PromoFileStore store("Tolvix_MoreApps.json", "MoreAppIcon_");
    return store;
}
