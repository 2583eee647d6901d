#pragma once
// End of a junction zone: past it the driver's arrow choice no longer applies. A marker only.
#include "engine/core/Component.h"

class EndTrackChange : public Component {
public:
    static void Register();
};
