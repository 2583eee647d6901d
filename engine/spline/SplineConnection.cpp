/*
 * Keeps a junction's point list and each point's link back to it in step. Changes go through Add
 * and Remove, which update both sides, so a point belongs to one connection at a time.
 */
#include "engine/spline/SplineConnection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineControlPoint.h"

void SplineConnection::Awake() {
    // Walks a copy because Add can append to controlPoints.
    auto list = controlPoints;
    for (auto& ref : list)
        if (SplineControlPoint* cp = ref.get()) Add(cp);
}

void SplineConnection::Add(SplineControlPoint* point) {
    if (!point) return;
    SplineConnection* old = point->connection.get();
    // The old connection lets go first, while the point still links to it, so Remove clears both
    // sides.
    if (old && old != this) old->Remove(point);
    point->connection = this;
    bool listed = std::any_of(controlPoints.begin(), controlPoints.end(),
                              [point](const Ref<SplineControlPoint>& r) { return r.get() == point; });
    if (!listed) controlPoints.push_back(point);
}

void SplineConnection::Remove(SplineControlPoint* point) {
    if (!point) return;
    std::erase_if(controlPoints, [point](const Ref<SplineControlPoint>& r) { return r.get() == point; });
    // A point that has since joined another connection keeps that link.
    if (point->connection.get() == this) point->connection = nullptr;
}

std::vector<SplineControlPoint*> SplineConnection::OtherControlPoints(const SplineControlPoint* point) const {
    std::vector<SplineControlPoint*> out;
    for (const auto& ref : controlPoints)
        if (SplineControlPoint* cp = ref.get(); cp && cp != point) out.push_back(cp);
    return out;
}

SplineControlPoint* SplineConnection::FirstOther(const SplineControlPoint* point) const {
    for (const auto& ref : controlPoints)
        if (SplineControlPoint* cp = ref.get(); cp && cp != point) return cp;
    return nullptr;
}

SplineConnection* SplineConnection::Connect(SplineControlPoint* a, SplineControlPoint* b) {
    if (!a || !b) return nullptr;
    // If both points already have connections, a's wins: b moves over and b's former partners stay
    // behind.
    SplineConnection* c = a->connection.get();
    if (!c) c = b->connection.get();
    if (!c) c = a->gameObject->AddComponent<SplineConnection>();
    c->Add(a);
    c->Add(b);
    return c;
}
