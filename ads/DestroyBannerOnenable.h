#pragma once
// A marker left on panels by the ad set-up; it has no behaviour.
#include "engine/core/Component.h"

class DestroyBannerOnenable : public Component {
public:
    static void Register();
};
