#pragma once
// The boost gauge: its first child fills with the player vehicle's boost tank.
#include "engine/core/Component.h"

class NOS_Filled : public Component {
public:
    static void Register();

    void Start() override;
    void Update() override;
};
