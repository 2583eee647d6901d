/*
 * Keeps one bridge object alive across scenes: the first to wake starts PrefListner, and later
 * ones destroy themselves.
 */
#include "progress/UseOfPrefListner.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/PrefListner.h"

namespace Velmora {

void UseOfPrefListner::Register() {
    ComponentRegistry::Register<UseOfPrefListner>("UseOfPrefListner")
        .Method("SetWaitTimer", &UseOfPrefListner::SetWaitTimer)
        .Method("SetHandler", &UseOfPrefListner::SetHandler);
}

void UseOfPrefListner::Awake() {
    if (instance && instance != this) {
        // The bridge of an earlier scene already reports every load.
        Destroy(gameObject);
        return;
    }
    instance = this;
    // Without this the object would go with its scene and clear instance, letting the next bridge
    // start over.
    DontDestroyOnLoad(gameObject);
    PrefListner::StartListening();
    Invoke(&UseOfPrefListner::SetWaitTimer, 0.0f);
}

void UseOfPrefListner::OnDestroy() {
    // A duplicate destroyed in Awake also comes through here and must not clear the live bridge's
    // pointer.
    if (instance == this) instance = nullptr;
}

void UseOfPrefListner::SetWaitTimer() {
    PrefListner::UpdateWaitTime(2400);
    SetHandler();
}

void UseOfPrefListner::SetHandler() { PrefListner::SetHandler(); }

}  // namespace Velmora
