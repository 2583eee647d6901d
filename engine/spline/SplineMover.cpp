/*
 * Moves an object along a spline track, raising an event at each control point it passes and at
 * the ends of open tracks. Update calls Sync, then Move, then Refresh, which writes the transform.
 * Sync brings the cached position in line with the track and is called again after events, because
 * listeners may move the mover or change its track. Raise reports back whether Move can carry on,
 * was displaced, or continues from another point. Distances are kept as doubles, and comparisons
 * with point positions are exact.
 */
#include "engine/spline/SplineMover.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineTrack.h"

namespace {
// Junctions that hand a mover back and forth without it moving on are a scene fault; give up on the
// frame rather than spin.
constexpr int kMaxSwitchesInPlace = 64;
}  // namespace

void SplineMover::Start() {
    if (playAutomatically) Play();
}

void SplineMover::Update() {
    SplineTrack* t = Sync();
    if (t && playing_ && speed != 0.0f && Time::deltaTime > 0.0f) Move(static_cast<double>(speed) * Time::deltaTime);
    Refresh();
}

void SplineMover::Play() {
    playing_ = true;
    Sync();
}

void SplineMover::Pause() { playing_ = false; }

void SplineMover::Stop() {
    // The distance is kept, but with started_ false the next Play begins at the start position
    // again. Raising serial_ tells a running Raise that a listener stepped in.
    playing_ = false;
    started_ = false;
    pendingFraction_ = false;
    endRaised_ = false;
    ++serial_;
}

double SplineMover::StartDistance(const SplineTrack* t) const {
    // With startIsFraction, a startPosition of 0.25 on a track of length 40 gives distance 10.
    double d = startIsFraction ? static_cast<double>(startPosition) * t->ExactLength() : startPosition;
    return t->ExactNormalize(d);
}

SplineTrack* SplineMover::Sync() const {
    SplineTrack* t = track.get();
    if (!t || !t->IsInitialized()) return nullptr;
    // The segment hint and the end flag belong to the former track or shape, so both are dropped.
    if (track.id() != trackId_ || t->version() != trackVersion_) {
        trackId_ = track.id();
        trackVersion_ = t->version();
        segment_ = -1;
        endRaised_ = false;
        distance_ = t->ExactNormalize(distance_);
    }
    // A fraction can be set before the track is ready; it waits here until the length is known.
    // SetFraction also marks the mover started, so the start position below does not replace it.
    if (pendingFraction_) {
        distance_ = t->ExactNormalize(static_cast<double>(pendingFractionValue_) * t->ExactLength());
        pendingFraction_ = false;
    }
    if (playing_ && !started_) {
        distance_ = StartDistance(t);
        started_ = true;
    }
    return t;
}

float SplineMover::distance() const {
    SplineTrack* t = Sync();
    // Without a track a fractional start has no length to scale by, so 0 is returned.
    if (!started_) return t ? static_cast<float>(StartDistance(t)) : (startIsFraction ? 0.0f : startPosition);
    return static_cast<float>(distance_);
}

float SplineMover::fraction() const {
    SplineTrack* t = Sync();
    if (!t) return pendingFraction_ ? pendingFractionValue_ : 0.0f;
    double len = t->ExactLength();
    return len > 0 ? static_cast<float>(static_cast<double>(distance()) / len) : 0.0f;
}

void SplineMover::SetDistance(float d) {
    distance_ = std::isfinite(d) ? d : 0.0f;
    started_ = true;
    pendingFraction_ = false;
    endRaised_ = false;
    ++serial_;
    if (SplineTrack* t = Sync()) distance_ = t->ExactNormalize(distance_);
}

void SplineMover::SetFraction(float f) {
    started_ = true;
    endRaised_ = false;
    ++serial_;
    pendingFraction_ = true;
    pendingFractionValue_ = std::isfinite(f) ? f : 0.0f;
    Sync();
}

void SplineMover::Warp(float delta) {
    if (!std::isfinite(delta)) return;
    ++serial_;
    SplineTrack* t = Sync();
    if (!t) return;
    if (!started_) {
        distance_ = StartDistance(t);
        started_ = true;
    }
    // Move multiplies by the direction again, so the two cancel and delta is measured along the
    // track. Facing backward, Warp(2) passes -2, and Move travels toward growing distances.
    Move(static_cast<double>(delta) * directionSign());
}

void SplineMover::Refresh() {
    SplineTrack* t = Sync();
    if (!t) return;
    // Before the first Play the object is shown at its start position without being marked
    // started.
    double d = started_ ? distance_ : StartDistance(t);
    Vector3 p, tangent;
    t->Evaluate(d, segment_, &p, orientToTrack ? &tangent : nullptr);
    transform->SetPosition(p);
    if (orientToTrack)
        transform->SetRotation(
            Quaternion::LookRotation(tangent * static_cast<float>(directionSign()), t->transform->up()));
}

void SplineMover::Move(double amount) {
    SplineTrack* t = Sync();
    if (!t || amount == 0 || !std::isfinite(amount)) return;
    if (!started_) {
        distance_ = StartDistance(t);
        started_ = true;
    }
    // The sign of the amount holds for the whole call, while travel is worked out on each pass,
    // since a continuation can change the direction.
    const int sgn = amount > 0 ? 1 : -1;
    double remaining = std::fabs(amount);
    int switches = 0;
    auto giveUp = [&] {
        // Counts switches since the mover last covered any distance; the 65th in a row ends the
        // move. The warning is given once per mover.
        if (++switches <= kMaxSwitchesInPlace) return false;
        if (!warnedStuck_)
            Debug::LogWarning("SplineMover " + gameObject->path() +
                              ": keeps switching tracks without moving on; check the connections");
        warnedStuck_ = true;
        return true;
    };
    while ((t = Sync())) {
        const double len = t->ExactLength();
        if (len <= 0) break;
        const int n = t->controlPointCount();
        const int last = t->closed ? n : n - 1;  // on a closed track, index n is point 0 at the far end
        const int travel = directionSign() * sgn;
        // On a closed track 0 and the full length are the same place; going backward needs the far
        // end to have room ahead.
        if (t->closed && travel < 0 && distance_ <= 0) distance_ = len;
        auto at = [t](int i) { return t->ExactControlPointDistance(i); };

        segment_ = t->FindSegment(distance_, segment_);
        // Finds the next point strictly ahead; points at the current distance count as already
        // reported. With points at 0, 10 and 20 and the mover at 10 going forward, j becomes 2.
        // With 4 remaining it then stops at 14, short of that point.
        int j;
        bool atEnd;
        if (travel > 0) {
            for (j = segment_ + 1; j <= last && at(j) <= distance_; ++j) {
            }
            atEnd = j > last;
        } else {
            for (j = segment_; j >= 0 && at(j) >= distance_; --j) {
            }
            atEnd = j < 0;
        }
        if (atEnd) {
            // Already standing at the end of an open track.
            if (endRaised_ || Raise(true, travel > 0 ? n - 1 : 0, travel, sgn) == Outcome::Carry || giveUp()) break;
            continue;
        }
        const double target = at(j);
        const double gap = std::fabs(target - distance_);
        if (gap > remaining) {
            distance_ += travel * remaining;
            endRaised_ = false;
            break;
        }
        remaining -= gap;
        // Takes the point's exact distance before the event, so listeners see it and the equality
        // test below holds.
        distance_ = target;
        if (gap > 0) {
            switches = 0;
            endRaised_ = false;
        }
        // Points at the same place (a repeated point) are each reported, in order.
        Outcome o = Outcome::Carry;
        for (;;) {
            o = Raise(false, t->closed ? j % n : j, travel, sgn);
            int next = j + travel;
            if (o != Outcome::Carry || next < 0 || next > last || at(next) != target) break;
            j = next;
        }
        // The rest of the amount is kept and spent from the new position on the next pass.
        if (o != Outcome::Carry) {
            if (giveUp()) break;
            continue;
        }
        // Wraps to the other end so that the remaining distance continues round the loop.
        if (t->closed) {
            if (travel > 0 && j == n) distance_ = 0;
            if (travel < 0 && j == 0) distance_ = len;
        } else if (travel > 0 ? j == n - 1 : j == 0) {
            if (Raise(true, j, travel, sgn) == Outcome::Carry || giveUp()) break;
            continue;
        }
        // Tested after the events, so a move that ends exactly on a point still reports the point
        // and the end.
        if (remaining <= 0) break;
    }
    if ((t = Sync())) distance_ = t->ExactNormalize(distance_);
}

SplineMover::Outcome SplineMover::Raise(bool end, int pointIndex, int travel, int amountSign) {
    SplineTrack* t = Sync();
    Event<SplineMoverEventArgs&>& ev = end ? onEndReached : onControlPointReached;
    // Set before listeners run, so that one calling SetDistance can clear it again.
    if (end) endRaised_ = true;
    const bool listeners = ev.GetListenerCount() > 0;
    const bool fallback = end && followConnectionAtEnd;
    if (!t || (!listeners && !fallback)) return Outcome::Carry;

    SplineMoverEventArgs e;
    e.sender = this;
    e.controlPoint = t->GetControlPoint(pointIndex);
    e.track = t;
    e.distance = static_cast<float>(distance_);
    e.fraction = t->ExactLength() > 0 ? static_cast<float>(distance_ / t->ExactLength()) : 0.0f;
    e.direction = travel > 0 ? SplineDirection::Forward : SplineDirection::Backward;
    e.reachedTrack_ = t;
    e.reachedDistance_ = distance_;
    e.reachedTravel_ = travel;

    // SetDistance, SetFraction, Warp and Stop raise serial_, and a new track changes the id;
    // comparing both afterwards shows whether a listener moved the mover.
    const uint32_t serial = serial_;
    const ObjectId trackId = track.id();
    if (listeners) ev.Invoke(e);
    const bool movedByListener = serial != serial_ || track.id() != trackId;
    if (fallback && !e.continued() && !movedByListener) FollowConnection(e);
    // A continuation wins over a listener placing the mover itself (it usually places it at the same
    // point, with less precision).
    if (e.continued()) {
        ApplyContinue(e, amountSign);
        return Outcome::Continued;
    }
    return movedByListener ? Outcome::Changed : Outcome::Carry;
}

void SplineMover::ApplyContinue(const SplineMoverEventArgs& e, int amountSign) {
    SplineControlPoint* cp = e.continuedFrom();
    SplineTrack* t = cp ? cp->track() : nullptr;
    if (!t) return;
    track = t;
    // Recording the new track here keeps the next Sync from treating it as a change.
    trackId_ = track.id();
    trackVersion_ = t->version();
    distance_ = t->ExactControlPointDistance(cp->index);
    segment_ = -1;
    pendingFraction_ = false;
    endRaised_ = false;
    int travel = e.direction == SplineDirection::Forward ? 1 : -1;
    // Chosen so that direction times the amount's sign gives the wanted travel: going Forward with
    // a negative speed stores Backward.
    direction = travel * amountSign > 0 ? SplineDirection::Forward : SplineDirection::Backward;
}

void SplineMover::FollowConnection(SplineMoverEventArgs& e) {
    if (e.continued() || !e.controlPoint) return;
    SplineConnection* c = e.controlPoint->connection.get();
    if (!c) return;
    // With several points joined, the first live one in list order is taken.
    if (SplineControlPoint* other = c->FirstOther(e.controlPoint)) e.ContinueFrom(other);
}
