/*
 * Forwards a rewarded-video request to the ads manager's shared instance and drops it when there
 * is none. The first controller to awake takes the class-wide Instance slot, and OnDestroy empties
 * the slot only when that same object goes.
 */
#include "ads/RewardedAdsController.h"

#include "ads/AdsManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"

void RewardedAdsController::Register() {
    ComponentRegistry::Register<RewardedAdsController>("RewardedAdsController")
        .Method("ShowRewardedAd", &RewardedAdsController::ShowRewardedAd);
}

void RewardedAdsController::Awake() {
    if (!Instance) Instance = this;
    DontDestroyOnLoad(transform->root()->gameObject);
}

void RewardedAdsController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RewardedAdsController::ShowRewardedAd() {
    if (AdsManager::Insatance) AdsManager::Insatance->ShowRewardedAd();
}
