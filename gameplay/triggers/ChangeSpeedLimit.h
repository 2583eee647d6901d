#pragma once
// A speed-limit board: the limit in force from here on, in read-out units.
#include "engine/core/Component.h"

class ChangeSpeedLimit : public Component {
public:
    static void Register();

    int limit = 20;

    int GetSpeedLimit() const { return limit; }
};
