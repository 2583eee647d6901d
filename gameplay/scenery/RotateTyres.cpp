/*
 * Update turns the flags and the speed into one signed angle per axis, then applies the non-zero
 * ones.
 */
#include "gameplay/scenery/RotateTyres.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"

void RotateTyres::Register() {
    ComponentRegistry::Register<RotateTyres>("RotateTyres")
        .Field("speed", &RotateTyres::speed)
        .Field("ForwardX", &RotateTyres::ForwardX)
        .Field("ForwardY", &RotateTyres::ForwardY)
        .Field("ForwardZ", &RotateTyres::ForwardZ)
        .Field("ReverseX", &RotateTyres::ReverseX)
        .Field("ReverseY", &RotateTyres::ReverseY)
        .Field("ReverseZ", &RotateTyres::ReverseZ);
}

void RotateTyres::Update() {
    const float a = speed * Time::deltaTime;
    // At speed 360 and a 0.02 s frame, a is 7.2: ForwardX alone gives 7.2, ReverseX alone -7.2.
    Vector3 turn{(ForwardX ? a : 0.0f) - (ReverseX ? a : 0.0f), (ForwardY ? a : 0.0f) - (ReverseY ? a : 0.0f),
                 (ForwardZ ? a : 0.0f) - (ReverseZ ? a : 0.0f)};
    // Later turns use axes already moved by earlier ones, so the order matters when several are
    // set.
    if (turn.x != 0) transform->Rotate(Vector3::right(), turn.x, Space::Self);
    if (turn.y != 0) transform->Rotate(Vector3::up(), turn.y, Space::Self);
    if (turn.z != 0) transform->Rotate(Vector3::forward(), turn.z, Space::Self);
}
