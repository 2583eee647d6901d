/*
 * Turns the object by its rate times the frame time, so speed does not depend on frame length.
 */
#include "app/demo/Spinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Spinner::Update() { transform->Rotate(degreesPerSecond * Time::deltaTime); }

void Spinner::Reverse() {
    degreesPerSecond = -degreesPerSecond;
    Debug::Log("Spinner: " + gameObject->name + " reversed");
}

// Sets the x and z rates to 0 as well.
void Spinner::SetSpeed(float y) { degreesPerSecond = {0, y, 0}; }
