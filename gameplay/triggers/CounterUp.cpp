/*
 * Adds each frame's time to the counters and writes minutes and seconds into timer, until
 * stopTimer is set.
 */
#include "gameplay/triggers/CounterUp.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/serialization/ComponentRegistry.h"

void CounterUp::Register() {
    ComponentRegistry::Register<CounterUp>("CounterUp")
        .Field("MiliSecondCount", &CounterUp::MiliSecondCount)
        .Field("secondsCount", &CounterUp::secondsCount)
        .Field("minuteCount", &CounterUp::minuteCount)
        .Field("hourCount", &CounterUp::hourCount)
        .Field("stopTimer", &CounterUp::stopTimer)
        .Field("timer", &CounterUp::timer);
}

void CounterUp::Update() {
    if (stopTimer) return;
    float dt = Time::deltaTime;
    MiliSecondCount += dt * 100.0f;
    secondsCount += dt;
    // Formatted before the roll-over, so for one frame the seconds may read 60.
    char buf[32];
    // The cast drops the fraction: 1 minute and 7.9 seconds gives "01:07".
    std::snprintf(buf, sizeof buf, "%02d:%02d", minuteCount, static_cast<int>(secondsCount));
    timer = buf;
    if (MiliSecondCount > 100.0f) MiliSecondCount = 0.0f;
    // The minute check waits in the else branch, so the hour moves on a frame after the sixtieth
    // minute is counted.
    if (secondsCount >= 60.0f) {
        secondsCount = 0.0f;
        ++minuteCount;
    } else if (minuteCount >= 60) {
        minuteCount = 0;
        ++hourCount;
    }
}
