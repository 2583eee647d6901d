#pragma once
// On a panel that should be followed by an interstitial: each time the panel opens it asks for a
// paced one (pacing, loading panel and fallbacks are AdsManager's).
#include "engine/core/Component.h"

class Adscaller_Lumo : public Component {
public:
    static void Register();
    bool isMaxAd = false;
    bool isLoading = false;
    bool isDelay = false;
    void OnEnable() override;
};
