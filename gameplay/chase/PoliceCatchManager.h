#pragma once
// A pursuer: walks the navigation mesh towards the point it chases and counts as having caught
// its quarry within 1 unit; it re-aims every 0.2 s until then.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class PoliceCatchManager : public Component {
public:
    static void Register();

    Ref<GameObject> enemy, player;  // found by their tags
    bool isCatch = false;
    float distance = 0.0f;

    void Awake() override;

private:
    Routine Chase();
};
