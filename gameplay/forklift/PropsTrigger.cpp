/*
 * Fails the level when the object it sits on collides with something on the configured layer.
 */
#include "gameplay/forklift/PropsTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/serialization/ComponentRegistry.h"
#include "gameplay/screens/UIManagerObject.h"

namespace {
constexpr float kFailDelay = 0.5f;
const char* const kDroppedStatement = "Drive carefully Dont Let Loaded Cars fall down.";
}  // namespace

void PropsTrigger::Register() {
    ComponentRegistry::Register<PropsTrigger>("PropsTrigger").Field("layermask", &PropsTrigger::layermask);
}

void PropsTrigger::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject;
    if (!other || other->layer != layermask) return;
    Debug::Log("Collision with " + other->name);
    // The fail screen is asked for with a 0.5 s delay on each matching collision; without a
    // UIManagerObject only the log lines remain.
    if (UIManagerObject* ui = UIManagerObject::instance) ui->ShowLevelFailAfter(kFailDelay, kDroppedStatement);
    Debug::Log("LevelFail Here");
}
