#pragma once
// A scene object that belongs to an objective.
#include "engine/core/Object.h"
#include "engine/serialization/RecordFwd.h"

class GameObject;

struct AssociatedObject {
    bool DisableOnNext = false;  // hidden when the next objective starts
    Ref<GameObject> AObject;

    static void Fields(RecordRegistrar<AssociatedObject>& r);
};
