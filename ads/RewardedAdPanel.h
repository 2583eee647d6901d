#pragma once
// The rewarded-video buttons of a screen: each passes its placement code (2 coins from the main
// menu ... 10 coins from the pause screen), stored before the video is asked for.
#include "engine/core/Component.h"

class RewardedAdPanel : public Component {
public:
    static void Register();
    void RewardedAd(int AdType);
    void ShowRewardedAd(int AdType);
};
