/*
 * Records which placement was pressed, then asks for the video; both button methods end in the
 * same path.
 */
#include "ads/RewardedAdPanel.h"

#include "ads/AdsManager.h"
#include "analytics/Data.h"
#include "engine/serialization/ComponentRegistry.h"

void RewardedAdPanel::Register() {
    ComponentRegistry::Register<RewardedAdPanel>("RewardedAdPanel")
        .Method("RewardedAd", &RewardedAdPanel::RewardedAd)
        .Method("ShowRewardedAd", &RewardedAdPanel::ShowRewardedAd);
}

void RewardedAdPanel::RewardedAd(int AdType) { ShowRewardedAd(AdType); }

void RewardedAdPanel::ShowRewardedAd(int AdType) {
    // The manager's call takes no placement, so this shared static carries it and the latest press
    // overwrites it.
    Data::AdType = AdType;
    if (AdsManager::Insatance) AdsManager::Insatance->ShowRewardedAd();
}
