#pragma once
// A box of `size` around `center`, turned with the transform and stretched by its lossy scale. It
// is tested as an oriented box, so a zone rotated along a curve covers the curve and not its bounds.
#include "engine/physics/Collider.h"

class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    Vector3 shapeParameters() const override { return size; }
    const Vector3* shapeParametersField() const override { return &size; }

protected:
    ColliderShape BuildShape(Vector3 worldCenter, Quaternion rotation, Vector3 lossyScale) const override;
};
