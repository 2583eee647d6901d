/*
 * Switches a list of scene objects on and off together with this component, skipping empty
 * references and, on disabling, objects already being destroyed.
 */
#include "gameplay/screens/LevelHud.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"

void LevelHud::Register() { ComponentRegistry::Register<LevelHud>("LevelHud").Field("controls", &LevelHud::controls); }

void LevelHud::OnEnable() {
    for (const auto& c : controls)
        if (c) c->SetActive(true);
}

void LevelHud::OnDisable() {
    for (const auto& c : controls)
        if (c && !c->isDestroying()) c->SetActive(false);
}
