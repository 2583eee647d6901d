/*
 * Waits `time` seconds from Awake, then disables the Animator on its own object, if there is one,
 * and does not enable it again.
 */
#include "gameplay/chase/GangThief.h"

#include "engine/anim/Animator.h"
#include "engine/serialization/ComponentRegistry.h"

void GangThief::Register() { ComponentRegistry::Register<GangThief>("GangThief").Field("time", &GangThief::time); }

void GangThief::Awake() { StartCoroutine(Freeze()); }

Routine GangThief::Freeze() {
    co_await WaitForSeconds{time};
    if (auto* anim = GetComponent<Animator>()) anim->SetEnabled(false);
}
