#pragma once
// Physics settings and scene queries, as game code calls them: Physics::Raycast(...),
// Physics::IgnoreLayerCollision(...). The simulation itself is the PhysicsWorld system.
#include <limits>
#include <vector>

#include "engine/core/Math.h"

class Collider;
struct RaycastHit;

class Physics {
public:
    // Joins the physics world to the frame loop (once; colliders also install it on first use).
    static void Install();

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Every pair of the 32 layers collides until told otherwise.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // A ray that starts inside a collider does not hit that collider.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                        int layerMask = DefaultRaycastLayers);
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers);

    // Re-reads the placement of every resting collider now, for code that teleports trigger zones
    // and needs the result within the same step (otherwise they are noticed within a few steps).
    static void SyncTransforms();
};
