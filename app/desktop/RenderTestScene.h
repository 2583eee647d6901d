#pragma once
// A scene of about a level's size built in code: a train on a curving track, trees, signals with
// lit lamps, a station, boards, coins and hurdles. The renderer's tests, its benchmark and the
// screenshot tool use it where no game scene is given.
#include <vector>

#include "engine/core/Math.h"

class GameObject;
class Text;
class Slider;
class Button;
class Image;

class RenderTestScene {
public:
    // Builds the objects in the active scene. The camera sits behind and above the train.
    static void Build();
    // A cab-like HUD: a speed read-out, a throttle slider, brake and horn buttons, a radial timer.
    struct Hud {
        Text* speed = nullptr;
        Slider* throttle = nullptr;
        Button* brake = nullptr;
        Image* timer = nullptr;
    };
    static Hud BuildHud();
    // Points along the main track's centre line.
    static std::vector<Vector3> TrackLine();
    static Vector3 TrackPoint(float distance);
};
