#pragma once
// On a load: touching the ground layer fails the level (the load was dropped).
#include "engine/core/Component.h"

class PropsTrigger : public Component {
public:
    static void Register();

    int layermask = 8;  // compared, as a number, with the layer of what the load hits

    void OnCollisionEnter(const Collision& collision) override;
};
