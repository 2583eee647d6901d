#pragma once
// One Challenge level button: open (lock picture hidden, button live) once "UNLOCKLEVEL" reaches
// its level; otherwise left locked as the scene builds it.
#include "engine/core/Component.h"

class LevelLockingCheck : public Component {
public:
    static void Register();
    int ID = 1;
    int LockingValue = 0;
    void OnEnable() override;
};
