#pragma once
// Asks for a rewarded video for whatever placement code is stored; kept across scene loads.
#include "engine/core/Component.h"
#include "engine/core/RunStatic.h"

class RewardedAdsController : public Component {
public:
    static void Register();
    static inline SceneInstance<RewardedAdsController> Instance;

    void Awake() override;
    void OnDestroy() override;
    void ShowRewardedAd();
};
