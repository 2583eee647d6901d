#pragma once
// On a vehicle: waiting long enough in a loading zone (tag "park") fills the radial gauge and
// completes one objective; the vehicle then freezes in place. One zone per vehicle.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Image;

class TriggerParking : public Component {
public:
    static void Register();

    Ref<Image> image;
    bool isPark = false;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
};
