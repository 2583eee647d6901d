/*
 * Writes a log line when a trigger or collision begins, and changes nothing else.
 */
#include "gameplay/scenery/CollectionCheck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"
#include "engine/serialization/ComponentRegistry.h"

void CollectionCheck::Register() { ComponentRegistry::Register<CollectionCheck>("CollectionCheck"); }

void CollectionCheck::OnTriggerEnter(Collider&) { Debug::Log("Trigger Other Object"); }

void CollectionCheck::OnCollisionEnter(const Collision& collision) {
    // The collision may carry no object; the line then ends with an empty name.
    Debug::Log("Collision Other Object " + (collision.gameObject ? collision.gameObject->name : std::string()));
}
