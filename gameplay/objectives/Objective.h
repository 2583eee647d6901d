#pragma once
// One step of a level: its kind and the scene objects it shows.
#include <vector>

#include "engine/serialization/RecordFwd.h"
#include "gameplay/objectives/AssociatedObject.h"
#include "gameplay/objectives/ObjectiveTypes.h"

struct Objective {
    ObjectiveTypes type = ObjectiveTypes::Secure;
    std::vector<AssociatedObject> AsociatedObjects;

    static void Fields(RecordRegistrar<Objective>& r);
};
