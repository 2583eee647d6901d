#pragma once
// What a mover reports when it passes a control point or reaches the end of its track. A listener
// may make the mover continue from another control point (a junction): the mover then carries on
// from there with the rest of the frame's travel.
#include "engine/core/Math.h"
#include "engine/spline/SplineDirection.h"

class SplineMover;
class SplineTrack;
class SplineControlPoint;

class SplineMoverEventArgs {
public:
    SplineMover* sender = nullptr;
    SplineControlPoint* controlPoint = nullptr;  // the point passed; for the end event the end point
    // Where the mover goes on: its track, place and direction of travel. ContinueFrom updates them.
    SplineTrack* track = nullptr;
    float distance = 0;
    float fraction = 0;
    SplineDirection direction = SplineDirection::Forward;

    // Continue from `point` (on any track) instead. False, with a log line, when the point is not on
    // an initialised track.
    bool ContinueFrom(SplineControlPoint* point, ConnectionHeading heading = ConnectionHeading::Automatic);
    bool continued() const { return continuedFrom_ != nullptr; }
    SplineControlPoint* continuedFrom() const { return continuedFrom_; }

    // World direction of travel when the point was reached.
    Vector3 heading() const;

private:
    SplineControlPoint* continuedFrom_ = nullptr;
    SplineTrack* reachedTrack_ = nullptr;
    double reachedDistance_ = 0;
    int reachedTravel_ = 1;
    friend class SplineMover;
};
