#pragma once
// Breaks an object into flying pieces: every shape it draws becomes a loose piece thrown out from
// the object's middle, tumbling, falling and bouncing to rest on the ground (the higher of
// `groundHeight` and any terrain collider under it), and the object itself is hidden. The pieces
// live under one new root object that carries this component and moves them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class GameObject;

class MeshExplosion : public Component {
public:
    float force = 18.0f;  // outward speed of the pieces
    float gravity = 12.0f;
    float groundHeight = 0.0f;

    // The root of the pieces; null when the object draws nothing.
    static GameObject* Explode(GameObject* target, float force = 18.0f);
    int pieceCount() const { return static_cast<int>(pieces_.size()); }

    void Update() override;

private:
    struct Piece {
        Ref<Transform> t;
        Vector3 velocity, spinAxis;
        float spin = 0;
        float rest = 0;  // half height, so it lies on the ground rather than in it
    };
    std::vector<Piece> pieces_;
};
