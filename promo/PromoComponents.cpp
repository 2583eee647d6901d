/*
 * Gathers the registration of the promotion components in one call, which has to come before a
 * scene that uses them is loaded. ItemElement has no line here because it is a record, not a
 * component.
 */
#include "promo/PromoComponents.h"

#include "promo/GameLink2Handler.h"
#include "promo/GameLink3Handler.h"
#include "promo/IconLinkHandler.h"
#include "promo/ItemLoader.h"
#include "promo/ItemView.h"
#include "promo/MoreAppsHandler.h"
#include "promo/MoreAppsScrollController.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"

void RegisterPromoComponents() {
    GameLink2Handler::Register();
    GameLink3Handler::Register();
    IconLinkHandler::Register();
    ItemLoader::Register();
    ItemView::Register();
    MoreAppsHandler::Register();
    MoreAppsScrollController::Register();
    NativeAdsHandler::Register();
    SelfCrossPromotionHandler::Register();
}
