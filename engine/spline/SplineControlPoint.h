#pragma once
// One point of a track, on a child object of the track. Scenes attach metadata components to it
// (found with GetComponent) and may join it to points of other tracks with a SplineConnection.
#include "engine/core/Component.h"

class SplineTrack;
class SplineConnection;

class SplineControlPoint : public Component {
public:
    // Position in the track's points; a scene may set it, the track assigns it on build. -1: not
    // (or no longer) part of the track.
    int index = -1;
    // The connection (junction) this point belongs to, if any.
    Ref<SplineConnection> connection;

    // Joins the connection set in the scene.
    void Awake() override;

    // The track this point belongs to (built on demand), or nullptr.
    SplineTrack* track() const;
    float distance() const;
    float fraction() const;

private:
    mutable Ref<SplineTrack> track_;
    friend class SplineTrack;
};
