/*
 * Switches one assigned object on through a method registered by name; nothing here switches it
 * off again.
 */
#include "gameplay/scenery/EnableEffect.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void EnableEffect::Register() {
    ComponentRegistry::Register<EnableEffect>("EnableEffect")
        .Field("Effect", &EnableEffect::Effect)
        .Method("EnableFinsihEffect", &EnableEffect::EnableFinsihEffect);
}

void EnableEffect::EnableFinsihEffect() {
    if (Effect) Effect->SetActive(true);
}
