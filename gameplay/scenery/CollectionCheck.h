#pragma once
// Logs what touches it: a helper for checking where pick-ups and props meet.
#include "engine/core/Component.h"

class CollectionCheck : public Component {
public:
    static void Register();
    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;
};
