#pragma once
// The objectives of one level, in the order they are played.
#include <vector>

#include "engine/serialization/RecordFwd.h"
#include "gameplay/objectives/Objective.h"

struct Level {
    std::vector<Objective> All;

    static void Fields(RecordRegistrar<Level>& r);
};
