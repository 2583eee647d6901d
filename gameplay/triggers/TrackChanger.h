#pragma once
// Beginning of a junction zone: which junction, and the arrow that takes its branch.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class TrackChanger : public Component {
public:
    static void Register();

    Ref<GameObject> trackChangerObject;  // carries the junction's MDJunctionControl
    int junctionValue = 0;               // -1 left, 1 right
};
