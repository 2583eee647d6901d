#pragma once
// A loading panel that hides itself `time` seconds after it first shows.
#include "engine/core/Component.h"

class LoadingScript : public Component {
public:
    static void Register();
    float time = 2.0f;
    void Awake() override;
    void False();
};
