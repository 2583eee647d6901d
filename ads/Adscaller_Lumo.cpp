/*
 * Passes its three scene flags to the ads manager whenever it is enabled, and does nothing if
 * there is no manager.
 */
#include "ads/Adscaller_Lumo.h"

#include "ads/AdsManager.h"
#include "engine/serialization/ComponentRegistry.h"

void Adscaller_Lumo::Register() {
    ComponentRegistry::Register<Adscaller_Lumo>("Adscaller_Lumo")
        .Field("isMaxAd", &Adscaller_Lumo::isMaxAd)
        .Field("isLoading", &Adscaller_Lumo::isLoading)
        .Field("isDelay", &Adscaller_Lumo::isDelay);
}

void Adscaller_Lumo::OnEnable() {
    // The argument order differs from the registration order; all three are bools, so a swap would
    // still compile.
    if (AdsManager::Insatance) AdsManager::Insatance->ShowInt(isLoading, isDelay, isMaxAd);
}
