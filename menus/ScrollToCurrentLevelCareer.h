#pragma once
// Scrolls the level list to where the player is: the start for levels 1 to 5, the end at 20, and
// "UNLOCKLEVEL" / divider in between.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class ScrollToCurrentLevelCareer : public Component {
public:
    static void Register();
    float divider = 20.0f;
    float currentValue = 0.0f;
    Ref<GameObject> SelectionScrollRect;
    void OnEnable() override;
    static float PositionFor(int unlockedLevel, float divider);
};
