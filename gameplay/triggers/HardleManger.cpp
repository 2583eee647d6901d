/*
 * Moves a barrier arm and switches its lights. MakeSignalRed plays the arm's tween forward and
 * schedules MakeSignalGreen, which plays it in reverse and may also be called earlier from
 * outside. Without a barrier or tween, the lights and isRed still change.
 */
#include "gameplay/triggers/HardleManger.h"

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/kits/RotationTween.h"
#include "engine/serialization/ComponentRegistry.h"

namespace {
constexpr float kClosedSeconds = 10.0f;

RotationTween* Arm(const Ref<GameObject>& barrier) {
    return barrier ? barrier->GetComponent<RotationTween>() : nullptr;
}
}  // namespace

void HardleManger::Register() {
    ComponentRegistry::Register<HardleManger>("HardleManger")
        .Field("redSignal", &HardleManger::redSignal)
        .Field("GreenSignal", &HardleManger::GreenSignal)
        .Field("HardleManage", &HardleManger::HardleManage)
        .Field("isRed", &HardleManger::isRed)
        .Method("MakeSignalRed", &HardleManger::MakeSignalRed)
        .Method("MakeSignalGreen", &HardleManger::MakeSignalGreen);
}

void HardleManger::MakeSignalRed() {
    // Nothing sets once_ back, so a second approach neither closes the barrier nor starts another
    // timer.
    if (once_) return;
    once_ = true;
    Show(redSignal, true);
    if (RotationTween* arm = Arm(HardleManage)) {
        arm->SetEnabled(true);
        arm->PlayForward();
    }
    Invoke(&HardleManger::MakeSignalGreen, kClosedSeconds);
    isRed = true;
}

// An early call does not cancel the timer, so this can run twice; the second run sets the same
// flag and lights again.
void HardleManger::MakeSignalGreen() {
    isRed = false;
    Show(redSignal, false);
    Show(GreenSignal, true);
    if (RotationTween* arm = Arm(HardleManage)) {
        arm->SetEnabled(true);
        arm->PlayReverse();
    }
}
