#pragma once
// On a hurdle zone that is more than a hurdle (the thieves' roadblock, a buffer stop): the fail
// screen's statement when a train hits it too fast, in place of the hurdle's own.
#include <string>

#include "engine/core/Component.h"

class FailStatement : public Component {
public:
    static void Register();

    std::string statement;
};
