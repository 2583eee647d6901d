/*
 * Forwards to each game folder's own register function in a fixed order, common first and gameplay
 * last; a folder's component types are registered in its own function, not here.
 */
#include "app/runner/GameComponents.h"

#include "ads/AdComponents.h"
#include "analytics/AnalyticsComponents.h"
#include "common/CommonComponents.h"
#include "gameplay/GameplayComponents.h"
#include "menus/MenuComponents.h"
#include "net/NetComponents.h"
#include "progress/ProgressComponents.h"
#include "promo/PromoComponents.h"

void RegisterGameComponents() {
    RegisterCommonComponents();
    RegisterProgressComponents();
    RegisterNetComponents();
    RegisterAnalyticsComponents();
    RegisterPromoComponents();
    RegisterMenuComponents();
    RegisterAdComponents();
    RegisterGameplayComponents();
}
