#pragma once
// Left in the ad set-up's test scenes; it does nothing.
#include "engine/core/Component.h"

class Test_AdsCaller : public Component {
public:
    static void Register();
    void AdmobInterstitail() {}
};
