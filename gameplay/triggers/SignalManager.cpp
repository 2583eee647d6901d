/*
 * Takes a signal through a single red phase. MakeSignalRed shows the red light, starts the second
 * train if there is one and schedules MakeSignalGreen, which swaps the lights, enables the arm's
 * tween and hides the train. isRed holds the state in between.
 */
#include "gameplay/triggers/SignalManager.h"

#include "common/Show.h"
#include "engine/core/GameObject.h"
#include "engine/kits/RotationTween.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/driving/TrainManager.h"

namespace {
constexpr float kRedSeconds = 15.0f;
}

void SignalManager::Register() {
    ComponentRegistry::Register<SignalManager>("SignalManager")
        .Field("redSignal", &SignalManager::redSignal)
        .Field("GreenSignal", &SignalManager::GreenSignal)
        .Field("AnimateSignal", &SignalManager::AnimateSignal)
        .Field("SecondTrain", &SignalManager::SecondTrain)
        .Field("TrainSpeed", &SignalManager::TrainSpeed)
        .Field("isRed", &SignalManager::isRed)
        .Method("MakeSignalRed", &SignalManager::MakeSignalRed)
        .Method("MakeSignalGreen", &SignalManager::MakeSignalGreen);
}

void SignalManager::MakeSignalRed() {
    // Nothing clears once_, so entering the zone again does not send the train a second time.
    if (once_) return;
    once_ = true;
    Show(redSignal, true);
    if (SecondTrain) {
        SecondTrain->SetActive(true);
        if (auto* train = SecondTrain->GetComponent<TrainManager>()) {
            // The object and its driving component can each be switched off in the scene, so both
            // are turned on before the speed is set.
            train->SetEnabled(true);
            train->Speed = TrainSpeed;
        }
    }
    Invoke(&SignalManager::MakeSignalGreen, kRedSeconds);
    isRed = true;
}

void SignalManager::MakeSignalGreen() {
    isRed = false;
    Show(redSignal, false);
    Show(GreenSignal, true);
    if (AnimateSignal)
        if (auto* tween = AnimateSignal->GetComponent<RotationTween>()) tween->SetEnabled(true);
    // Hidden wherever it has got to after 15 seconds; Show is also reached when no train is set.
    Show(SecondTrain, false);
}
