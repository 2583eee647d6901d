/*
 * Start takes the object's own angles as the base; Update changes y and writes all three back.
 */
#include "gameplay/scenery/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"

void Rotate::Register() { ComponentRegistry::Register<Rotate>("Rotate"); }

void Rotate::Start() { angle = transform->eulerAngles(); }

void Rotate::Update() {
    angle.y += 100.0f * Time::deltaTime;
    transform->SetEulerAngles(angle);
}
