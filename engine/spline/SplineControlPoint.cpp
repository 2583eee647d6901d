/*
 * Links a track's point to its junction and answers where it lies, asking the track, which is
 * built on demand.
 */
#include "engine/spline/SplineControlPoint.h"

#include "engine/core/GameObject.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineTrack.h"

void SplineControlPoint::Awake() {
    if (SplineConnection* c = connection.get()) c->Add(this);
}

SplineTrack* SplineControlPoint::track() const {
    SplineTrack* t = track_.get();
    if (!t && transform && transform->parent()) t = transform->parent()->gameObject->GetComponent<SplineTrack>();
    if (!t) return nullptr;
    // Must come before the check below, since the build sets index. A point the track does not own
    // then yields nullptr.
    t->IsInitialized();  // assigns the indices
    return index >= 0 && track_.get() == t ? t : nullptr;
}

float SplineControlPoint::distance() const {
    SplineTrack* t = track();
    return t ? t->ControlPointDistance(index) : 0.0f;
}

float SplineControlPoint::fraction() const {
    SplineTrack* t = track();
    return t ? t->DistanceToFraction(t->ControlPointDistance(index)) : 0.0f;
}
