#pragma once
// Solid ground for the dynamic bodies: the height field of a TerrainData with its corner at the
// object's position, or, without data, an endless flat ground at the object's height. A body that
// reaches it is put back on top, bounces by `bounciness` when it lands fast enough, and slides to
// rest by `friction`. It takes no part in triggers and sends no collision callbacks; solid boxes
// remain the way to hear a landing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Rigidbody;
class TerrainData;

class TerrainCollider : public Component {
public:
    TerrainCollider();
    ~TerrainCollider() override;

    Ref<TerrainData> terrainData;
    float bounciness = 0.3f;
    float friction = 0.6f;

    // Height of this ground under a world point; false outside a height field's span.
    bool HeightAt(float x, float z, float& height) const;
    // The highest enabled ground under (x, z), on an active object; false where there is none.
    static bool GroundHeight(float x, float z, float& height);
    // Every live terrain collider, enabled or not.
    static const std::vector<TerrainCollider*>& all();

    // The physics step: dynamic bodies below the ground are lifted onto it.
    static void Land(const std::vector<Rigidbody*>& bodies, float dt);
};
