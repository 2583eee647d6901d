/*
 * Lets the listener of a mover event redirect the move. ContinueFrom checks the chosen point,
 * picks a direction along its track and writes the new track, place and direction into the event
 * object. heading() works from the separately stored arrival place, which ContinueFrom leaves
 * alone, so a second call replaces the first without being influenced by it.
 */
#include "engine/spline/SplineMoverEventArgs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineTrack.h"

Vector3 SplineMoverEventArgs::heading() const {
    if (!reachedTrack_) return Vector3::zero();
    int hint = -1;
    Vector3 t;
    reachedTrack_->Evaluate(reachedDistance_, hint, nullptr, &t);
    // The tangent points towards growing distance, so travel against it needs the opposite vector.
    return reachedTravel_ > 0 ? t : -t;
}

bool SplineMoverEventArgs::ContinueFrom(SplineControlPoint* point, ConnectionHeading how) {
    if (!point) return false;
    SplineTrack* t = point->track();
    // Refused before any field is written, so an earlier successful ContinueFrom stays in force.
    if (!t || !t->IsInitialized()) {
        Debug::LogWarning("SplineMover: cannot continue from " + point->gameObject->path() +
                          ": it is not a point of an initialised track");
        return false;
    }
    // The direction is worked out from where the mover stood, not from an earlier ContinueFrom.
    Vector3 wasHeading = heading();
    double d = t->ExactControlPointDistance(point->index);
    SplineDirection dir = SplineDirection::Forward;
    if (how == ConnectionHeading::Backward) {
        dir = SplineDirection::Backward;
    } else if (how == ConnectionHeading::Automatic) {
        int last = t->controlPointCount() - 1;
        // At the end of an open track only one way leads onto it.
        if (!t->closed && point->index == 0)
            dir = SplineDirection::Forward;
        else if (!t->closed && point->index == last)
            dir = SplineDirection::Backward;
        else {
            int hint = -1;
            Vector3 tangent;
            t->Evaluate(d, hint, nullptr, &tangent);
            // A tangent at right angles to the old heading gives a dot product of 0 and runs
            // Forward.
            dir = Vector3::Dot(tangent, wasHeading) >= 0 ? SplineDirection::Forward : SplineDirection::Backward;
        }
    }
    track = t;
    distance = static_cast<float>(d);
    fraction = t->ExactLength() > 0 ? static_cast<float>(d / t->ExactLength()) : 0.0f;
    continuedFrom_ = point;
    direction = dir;
    return true;
}
