#pragma once
// One train's statistics for the showroom's bars, 0 to 100 each.
#include <vector>

#include "engine/serialization/RecordFwd.h"

struct Specification {
    std::vector<int> Values;
    static void Fields(RecordRegistrar<Specification>& r);
};
