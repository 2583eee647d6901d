#pragma once
// Moves its object along a track at a speed in track units per second (scaled time), raising an
// event at every control point it passes and at the end of an open track, and places the object on
// the curve, facing its direction of travel. A mover keeps its segment, so a frame costs the same on
// a track of any length.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/spline/SplineDirection.h"
#include "engine/spline/SplineMoverEventArgs.h"

class SplineTrack;

class SplineMover : public Component {
public:
    // Scene fields.
    Ref<SplineTrack> track;  // may be changed at any time: the mover keeps its distance (clamped)
    float speed = 0;         // track units per second; negative runs against `direction`
    SplineDirection direction = SplineDirection::Forward;
    bool playAutomatically = true;  // Play() in Start
    // Where the first Play (and the first after Stop) puts the mover, as a distance, or as a fraction
    // of the track when startIsFraction is set.
    float startPosition = 0;
    bool startIsFraction = false;
    bool orientToTrack = true;  // else only the position is set
    // The toolkit's end handling: at the end of an open track, continue from the first other point of
    // the end point's connection; without one the mover stays at the end. Runs after onEndReached's
    // listeners unless one of them already continued the move.
    bool followConnectionAtEnd = true;

    Event<SplineMoverEventArgs&> onControlPointReached;
    Event<SplineMoverEventArgs&> onEndReached;

    void Start() override;
    void Update() override;

    void Play();
    void Pause();
    // Pause and rewind: the next Play starts again from startPosition.
    void Stop();
    bool isPlaying() const { return playing_; }

    // Before the first Play these report the starting position.
    float distance() const;
    void SetDistance(float distance);
    float fraction() const;
    void SetFraction(float fraction);
    // Jumps at once by a signed distance along the track (positive: towards its end, whatever
    // `direction` is), raising the events of the points passed on the way just as travel does.
    void Warp(float delta);
    // Puts the object on the track now (Update does it every frame).
    void Refresh();

    // The toolkit's end handler (see followConnectionAtEnd); may also be added as a listener.
    static void FollowConnection(SplineMoverEventArgs& e);

private:
    enum class Outcome { Carry, Continued, Changed };
    SplineTrack* Sync() const;
    void Move(double amount);
    Outcome Raise(bool end, int pointIndex, int travel, int amountSign);
    void ApplyContinue(const SplineMoverEventArgs& e, int amountSign);
    int directionSign() const { return direction == SplineDirection::Forward ? 1 : -1; }
    double StartDistance(const SplineTrack* t) const;

    bool playing_ = false;
    mutable bool started_ = false;
    mutable bool pendingFraction_ = false;
    mutable float pendingFractionValue_ = 0;
    mutable double distance_ = 0;
    mutable int segment_ = -1;
    mutable ObjectId trackId_;
    mutable uint32_t trackVersion_ = 0;
    mutable bool endRaised_ = false;
    uint32_t serial_ = 0;  // bumped by outside placement, so a move notices a listener moved us
    bool warnedStuck_ = false;
};
