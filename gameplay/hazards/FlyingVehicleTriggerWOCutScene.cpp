/*
 * Shows every listed vehicle when the player enters and, on most levels, cuts the throttle range
 * to zero until RestoreThrottle runs. The slider is the cab's own, reached through GameHandler.
 */
#include "gameplay/hazards/FlyingVehicleTriggerWOCutScene.h"

#include "common/Tags.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "progress/PrefsManager.h"

namespace {
constexpr float kRestoreDelay = 5.0f;
// A fixed maximum: unlike FlyingVehicleTrigger, this zone ignores the level's speed limit.
constexpr float kRestoredMax = 40.0f;

// Looked up at each use, so the drop and the later restore each cope with a missing cab or slider.
Slider* CabThrottle() {
    GameHandler* cab = GameHandler::Instance;
    return cab ? cab->sliderSpeed.get() : nullptr;
}
}  // namespace

void FlyingVehicleTriggerWOCutScene::Register() {
    ComponentRegistry::Register<FlyingVehicleTriggerWOCutScene>("FlyingVehicleTriggerWOCutScene")
        .Field("flyingVehicle", &FlyingVehicleTriggerWOCutScene::flyingVehicle);
}

bool FlyingVehicleTriggerWOCutScene::KeepsThrottle(int level) {
    return level == 5 || level == 6 || level == 8 || level == 11 || level == 14;
}

void FlyingVehicleTriggerWOCutScene::OnTriggerEnter(Collider& other) {
    if (!other.gameObject->CompareTag(Tags::Player)) return;
    for (const auto& v : flyingVehicle)
        if (v) v->SetActive(true);
    // Checked after the vehicles are shown, so these levels still get the hazard and skip only the
    // throttle change.
    if (KeepsThrottle(PrefsManager::GetCurrentLevel())) return;
    if (Slider* s = CabThrottle()) s->SetMaxValue(0.0f);
    Invoke(&FlyingVehicleTriggerWOCutScene::RestoreThrottle, kRestoreDelay);
}

void FlyingVehicleTriggerWOCutScene::RestoreThrottle() {
    if (Slider* s = CabThrottle()) s->SetMaxValue(kRestoredMax);
}
