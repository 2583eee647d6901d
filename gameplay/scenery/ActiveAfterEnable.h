#pragma once
// 20 s after its object first becomes active, shows every child but the last.
#include "engine/core/Component.h"

class ActiveAfterEnable : public Component {
public:
    static void Register();
    void Awake() override;

private:
    Routine ShowLater();
};
