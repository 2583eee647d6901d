#pragma once
// The desktop front end's own command-line options.
#include <string>
#include <vector>

class DesktopOptions {
public:
    std::string screenshot;    // --screenshot FILE: render off-screen and write this PNG
    int frames = 60;           // --frames F: frames to run before the screenshot, or before the window closes
    bool framesGiven = false;  // the window runs until closed unless --frames was given
    int width = 1280;          // --size WxH
    int height = 720;
    float frameTime = 1.0f / 60.0f;  // the fixed frame time of an off-screen run
    bool fullscreen = false;         // --fullscreen
    bool renderTest = false;         // --render-test: the built-in render test scene instead of the game
    std::string error;               // set when an option of ours is malformed

    static DesktopOptions Parse(const std::vector<std::string>& args);
};
