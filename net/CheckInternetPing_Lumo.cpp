/*
 * Registers the component and its timeOut, and tracks the first one awake in _instance.
 */
#include "net/CheckInternetPing_Lumo.h"

#include "engine/serialization/ComponentRegistry.h"

void CheckInternetPing_Lumo::Register() {
    ComponentRegistry::Register<CheckInternetPing_Lumo>("CheckInternetPing_Lumo")
        .Field("timeOut", &CheckInternetPing_Lumo::timeOut);
}

void CheckInternetPing_Lumo::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetPing_Lumo::OnDestroy() {
    // Only the holder clears it; others already awake do not take over.
    if (_instance == this) _instance = nullptr;
}
