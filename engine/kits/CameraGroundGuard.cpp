/*
 * Lifts any enabled camera on an active object that is under the terrain height plus clearance,
 * keeping x and z: over ground 10, y 10.4 becomes 11.
 */
#include "engine/kits/CameraGroundGuard.h"

#include "engine/core/GameObject.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"

void CameraGroundGuard::Install() {
    // Static, so the address given to the engine outlives this call.
    static CameraGroundGuard guard;
    Engine::AddSystem(&guard);
}

void CameraGroundGuard::EndFrame() {
    for (Camera* c : Camera::allCameras()) {
        if (!c->enabled() || !c->gameObject->activeInHierarchy()) continue;
        Transform* t = c->transform;
        Vector3 p = t->position();
        float ground = 0;
        if (TerrainCollider::GroundHeight(p.x, p.z, ground) && p.y < ground + clearance)
            t->SetPosition({p.x, ground + clearance, p.z});
    }
}
