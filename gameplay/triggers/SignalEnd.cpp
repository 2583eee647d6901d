/*
 * Takes 100 experience when the line is crossed while its SignalManager is red, and shows the
 * level's experiancedown notice for 2 seconds.
 */
#include "gameplay/triggers/SignalEnd.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/triggers/SignalManager.h"
#include "progress/PrefsManager.h"

namespace {
constexpr int kPenalty = 100;
constexpr float kNoticeSeconds = 2.0f;

// Looked up afresh for showing and for hiding; null when there is no level or no such text.
GameObject* Notice() {
    LevelManger* level = LevelManger::instance;
    return level && level->experiancedown ? level->experiancedown->gameObject : nullptr;
}
}  // namespace

void SignalEnd::Register() {
    ComponentRegistry::Register<SignalEnd>("SignalEnd")
        .Field("manger", &SignalEnd::manger)
        .Method("SignalBreake", &SignalEnd::SignalBreake)
        .Method("MakeItFalse", &SignalEnd::MakeItFalse);
}

void SignalEnd::SignalBreake() {
    // With 100 or less nothing is taken and the line stays armed for a later crossing.
    if (!manger || !manger->isRed || PrefsManager::GetExperiance() <= kPenalty || fired_) return;
    // The check above demands more than 100, so the result does not fall below 1: 101 becomes 1.
    PrefsManager::SetExperiance(PrefsManager::GetExperiance() - kPenalty);
    fired_ = true;
    if (GameObject* notice = Notice()) notice->SetActive(true);
    Invoke(&SignalEnd::MakeItFalse, kNoticeSeconds);
}

void SignalEnd::MakeItFalse() {
    if (GameObject* notice = Notice()) notice->SetActive(false);
}
