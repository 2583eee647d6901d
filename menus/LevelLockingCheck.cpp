/*
 * Compares the stored unlock level with the button's own and changes the scene state only when the
 * level is open.
 */
#include "menus/LevelLockingCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "progress/PrefsManager.h"

void LevelLockingCheck::Register() {
    ComponentRegistry::Register<LevelLockingCheck>("LevelLockingCheck")
        .Field("ID", &LevelLockingCheck::ID)
        .Field("LockingValue", &LevelLockingCheck::LockingValue);
}

void LevelLockingCheck::OnEnable() {
    LockingValue = PrefsManager::GetLevelLocking();
    // ID 6 stays untouched at an unlock level of 5 and opens at 6. Nothing here locks a button
    // again.
    if (LockingValue < ID) return;
    // The lock picture is the second child, so child order matters.
    if (transform->childCount() > 1) transform->GetChild(1)->gameObject->SetActive(false);
    if (Button* button = GetComponent<Button>()) {
        button->interactable = true;
        button->SetEnabled(true);
    }
}
