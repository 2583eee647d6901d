#pragma once
// In the menu scene: after a won level's menu button, opens the menu on the mode and level
// selection instead of the main menu.
#include "engine/core/Component.h"

class ComingFromGameplayController : public Component {
public:
    static void Register();

    void Start() override;
    void IfComingFromLevelCompletionNext();
};
