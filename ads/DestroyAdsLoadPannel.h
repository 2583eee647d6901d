#pragma once
// On the interstitial loading panel: removes the panel 0.3 s after it shows.
#include "engine/core/Component.h"

class DestroyAdsLoadPannel : public Component {
public:
    static void Register();
    void OnEnable() override;
};
