/*
 * Holds one number, which TriggerObject passes to LevelManger as the new limit.
 */
#include "gameplay/triggers/ChangeSpeedLimit.h"

#include "engine/serialization/ComponentRegistry.h"

void ChangeSpeedLimit::Register() {
    ComponentRegistry::Register<ChangeSpeedLimit>("ChangeSpeedLimit").Field("limit", &ChangeSpeedLimit::limit);
}
