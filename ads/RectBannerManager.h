#pragma once
// Ties the MREC to a panel: shown while the panel is open and hidden when it closes, or the
// reverse with isReverse.
#include "engine/core/Component.h"

class RectBannerManager : public Component {
public:
    static void Register();
    bool isReverse = false;
    void OnEnable() override;
    void OnDisable() override;
    void ShowRectBanner();
    void HideRectBanner();
};
