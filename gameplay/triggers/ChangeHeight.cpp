/*
 * Writes the board's height into the main camera's SmoothFollow when UpdateHeight is called, as
 * TriggerObject does on entering a ChangeHeight zone.
 */
#include "gameplay/triggers/ChangeHeight.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "gameplay/driving/LevelManger.h"

void ChangeHeight::Register() {
    ComponentRegistry::Register<ChangeHeight>("ChangeHeight")
        .Field("changeHeight", &ChangeHeight::changeHeight)
        .Method("UpdateHeight", &ChangeHeight::UpdateHeight);
}

void ChangeHeight::UpdateHeight() {
    LevelManger* level = LevelManger::instance;
    // Without a level or a main camera nothing changes and the camera keeps its height.
    if (!level || !level->mainCamera) return;
    if (auto* follow = level->mainCamera->GetComponent<SmoothFollow>())
        follow->height = static_cast<float>(changeHeight);
}
