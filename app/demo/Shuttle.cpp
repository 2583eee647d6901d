/*
 * Derives position from game time: with period 4, t=1 is halfway and t=2 reaches the far point.
 */
#include "app/demo/Shuttle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Shuttle::Update() {
    if (period <= 0) return;
    float t = Mathf::PingPong(Time::time * 2.0f / period, 1.0f);
    transform->localPosition = Vector3::Lerp(from, to, t);
}
