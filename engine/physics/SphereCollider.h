#pragma once
// A sphere around `center`; its radius grows with the largest axis of the lossy scale.
#include "engine/physics/Collider.h"

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    Vector3 shapeParameters() const override { return {radius, 0, 0}; }

protected:
    ColliderShape BuildShape(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
};
