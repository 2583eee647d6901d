#pragma once
// A junction set to take its branch from the beginning of the level.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class AutoTrackChanger : public Component {
public:
    static void Register();

    Ref<GameObject> trackChangerObject;  // carries the junction's MDJunctionControl
    int junctionValue = 0;               // kept for the scenes; the junction always turns

    void Start() override;
};
