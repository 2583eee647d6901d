/*
 * Registers the component with its timeOut and keeps _instance on the first one awake.
 */
#include "net/CheckInternetConnectivity_SMS.h"

#include "engine/serialization/ComponentRegistry.h"

void CheckInternetConnectivity_SMS::Register() {
    ComponentRegistry::Register<CheckInternetConnectivity_SMS>("CheckInternetConnectivity_SMS")
        .Field("timeOut", &CheckInternetConnectivity_SMS::timeOut);
}

void CheckInternetConnectivity_SMS::Awake() {
    if (!_instance) _instance = this;
}

void CheckInternetConnectivity_SMS::OnDestroy() {
    // A duplicate going away must not clear the pointer to the first.
    if (_instance == this) _instance = nullptr;
}
