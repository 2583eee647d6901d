/*
 * Builds one file store on the first call and returns that same object afterwards.
 */
#include "promo/SelfCrossPromoUtils.h"

const PromoFileStore& SelfCrossPromoUtils::Store() {
    static const PromoFileStore store("Tolvix_SelfCrossPromo.json", "SelfCrossPromo_");
    return store;
}
