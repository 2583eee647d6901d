/*
 * Plays a short timed demonstration. Start sets off two independent timers: one leads to Announce,
 * the other steps through Report.
 */
#include "app/demo/DemoNarrator.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"

namespace {
std::string Fixed(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
}
}  // namespace

void DemoNarrator::Start() {
    Debug::Log("Demo: started at frame " + std::to_string(Time::frameCount));
    Invoke(&DemoNarrator::Announce, delay);
    StartCoroutine(Report());
}

void DemoNarrator::Announce() {
    Debug::Log("Demo: delayed call at t=" + Fixed(Time::time) + " s");
    // Click runs from code, and an unassigned button is skipped.
    if (Button* b = button.get()) b->Click();
}

Routine DemoNarrator::Report() {
    for (int i = 1; i <= reports; ++i) {
        // The wait comes before the report, so the defaults give reports at about 1, 2 and 3 s
        // after the start.
        co_await WaitForSeconds{reportInterval};
        // Looked up anew after each wait, since the object may have gone meanwhile; that report is
        // then left out.
        if (GameObject* go = watched.get()) {
            Vector3 p = go->transform->position();
            Debug::Log("Demo: report " + std::to_string(i) + " at t=" + Fixed(Time::time) + " s: " + go->name +
                       " at (" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + "), heading " +
                       Fixed(go->transform->eulerAngles().y));
        }
    }
    Debug::Log("Demo: routine finished");
}
