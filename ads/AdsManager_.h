#pragma once
// A marker left by the ad set-up; it has no behaviour.
#include "engine/core/Component.h"

class AdsManager_ : public Component {
public:
    static void Register();
};
