#pragma once
// On the train: a flying vehicle touching it drops the game into slow motion, wrecks the train,
// blows the vehicle apart and fails the level.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;

class FlyingVehicleHitController : public Component {
public:
    static void Register();
    static inline RunStatic<Event<>> onFlyingVehicleHit;

    Ref<GameObject> gameplayCanvas;
    Ref<GameObject> otherThatHit;  // state

    void OnTriggerEnter(Collider& other) override;
    void Crash();
    void ResumeTimeScale();
    void FailLevel();
    void Fade();
};
