/*
 * Gathers the static Register calls of the advertising components in one function, so that a
 * single call makes all the types listed here known to the component registry.
 */
#include "ads/AdComponents.h"

#include "ads/AdMob_BannerHandler.h"
#include "ads/AdMob_InterstitialHandler.h"
#include "ads/AdMob_RewardedInderstitialHandler.h"
#include "ads/AdMob_RewardedVideoHandler.h"
#include "ads/AdsManager.h"
#include "ads/AdsManager_.h"
#include "ads/AdsMediatorManagerZR.h"
#include "ads/AdsTest_Lumo.h"
#include "ads/Adscaller_Lumo.h"
#include "ads/AppController_Lumo.h"
#include "ads/DestroyAdsLoadPannel.h"
#include "ads/DestroyBannerOnenable.h"
#include "ads/GamePlayTest_Lumo.h"
#include "ads/RectBannerManager.h"
#include "ads/RewardedAdPanel.h"
#include "ads/RewardedAdsController.h"
#include "ads/Test_AdsCaller.h"
#include "ads/UmpManager.h"

// Registration happens when this function runs, not through static initialisers, so it has to be
// called before a scene that uses these components is loaded. A new component needs both its
// include above and a call in this list.
void RegisterAdComponents() {
    AdMob_BannerHandler::Register();
    AdMob_InterstitialHandler::Register();
    AdMob_RewardedInderstitialHandler::Register();
    AdMob_RewardedVideoHandler::Register();
    AdsManager::Register();
    AdsManager_::Register();
    AdsMediatorManagerZR::Register();
    AdsTest_Lumo::Register();
    Adscaller_Lumo::Register();
    AppController_Lumo::Register();
    DestroyAdsLoadPannel::Register();
    DestroyBannerOnenable::Register();
    GamePlayTest_Lumo::Register();
    RectBannerManager::Register();
    RewardedAdPanel::Register();
    RewardedAdsController::Register();
    Test_AdsCaller::Register();
    UmpManager::Register();
}
