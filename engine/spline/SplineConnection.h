#pragma once
// A junction: the control points (usually on different tracks) that are joined at one place. A mover
// passing one of them can continue from another (SplineMoverEventArgs::ContinueFrom).
#include <vector>

#include "engine/core/Component.h"

class SplineControlPoint;

class SplineConnection : public Component {
public:
    // Scene field; every listed point learns its connection in Awake.
    std::vector<Ref<SplineControlPoint>> controlPoints;

    void Awake() override;

    // Joins a point (both ways), leaving the connection it had; no duplicates.
    void Add(SplineControlPoint* point);
    void Remove(SplineControlPoint* point);
    // The live points joined here other than `point`, in list order.
    std::vector<SplineControlPoint*> OtherControlPoints(const SplineControlPoint* point) const;
    SplineControlPoint* FirstOther(const SplineControlPoint* point) const;

    // Joins two points: into the connection either already has, else a new one on a's object.
    static SplineConnection* Connect(SplineControlPoint* a, SplineControlPoint* b);
};
