#pragma once
// Small enums shared by tracks, movers and their events.

// Along a track: Forward is the way distances grow.
enum class SplineDirection { Forward, Backward };

// How a mover that continues from another control point picks its direction there.
enum class ConnectionHeading {
    Automatic,  // forward if the new track runs the way the mover was heading, else backward
    Forward,
    Backward,
};
