#pragma once
// A plain level button: stores its level and can load the gameplay scene straight away.
#include "engine/core/Component.h"

class LevelSelectionManager : public Component {
public:
    static void Register();
    void SetLevelValue(int lValue);
    void LoadGamePlay();
};
