/*
 * Passes the static physics calls on to the one PhysicsWorld instance, so game code needs no
 * access to the world itself. The queries read queriesHitTriggers at the moment of the call, so a
 * change to it counts from the next query on. Install hands that same instance to the engine as a
 * system.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

void Physics::Install() {
    // Never cleared, not even by PhysicsWorld::Reset, so the world joins the engine once however
    // many colliders and bodies register.
    static bool installed = false;
    if (installed) return;
    installed = true;
    Engine::AddSystem(&PhysicsWorld::Instance());
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    PhysicsWorld::Instance().IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return PhysicsWorld::Instance().GetIgnoreLayerCollision(a, b); }

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask) {
    return PhysicsWorld::Instance().Raycast(origin, direction, nullptr, maxDistance, layerMask, queriesHitTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Instance().Raycast(origin, direction, &hit, maxDistance, layerMask, queriesHitTriggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit, int layerMask) {
    return Raycast(origin, direction, hit, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask) {
    return PhysicsWorld::Instance().OverlapSphere(position, radius, layerMask, queriesHitTriggers);
}

void Physics::SyncTransforms() { PhysicsWorld::Instance().SyncTransforms(); }
