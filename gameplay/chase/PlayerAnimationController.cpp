/*
 * Passes the given number to the Animator's integer parameter "param", and does nothing when the
 * object has no Animator.
 */
#include "gameplay/chase/PlayerAnimationController.h"

#include "engine/anim/Animator.h"
#include "engine/serialization/ComponentRegistry.h"

void PlayerAnimationController::Register() {
    ComponentRegistry::Register<PlayerAnimationController>("PlayerAnimationController")
        .Method("PlayAnimation", &PlayerAnimationController::PlayAnimation);
}

void PlayerAnimationController::PlayAnimation(int animValue) {
    if (auto* anim = GetComponent<Animator>()) anim->SetInteger("param", animValue);
}
