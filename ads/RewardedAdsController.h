#pragma once
// Asks for a rewarded video for whatever placement code is stored; kept across scene loads.
#include "engine/core/Component.h"

class RewardedAdsController : public Component {
public:
    static void Register();
    static inline RewardedAdsController* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void ShowRewardedAd();
};
