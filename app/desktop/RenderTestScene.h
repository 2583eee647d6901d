#pragma once
// A scene of about a level's size built in code: a train on a curving track, trees, signals with
// lit lamps, a station, boards, coins and hurdles. The renderer's tests, its benchmark and the
// screenshot tool use it where no game scene is given.
#include <vector>

#include "engine/core/Math.h"

class GameObject;

class RenderTestScene {
public:
    // Builds the objects in the active scene. The camera sits behind and above the train.
    static void Build();
    // Points along the track's centre line, for the track mesher.
    static std::vector<Vector3> TrackLine();
    static Vector3 TrackPoint(float distance);
};
