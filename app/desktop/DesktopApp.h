#pragma once
// The desktop front end of a run: the window (resizable, F11 for full screen) with the run's
// frames at real frame times capped at 60 per second, input, sound and rendering after every
// frame; or an off-screen run of the plan's fixed-time frames that ends in a PNG.
#include "app/runner/FrontEnd.h"

class DesktopApp : public FrontEnd {
public:
    ExitCode Run(GameRun& run) override;

private:
    static ExitCode RunScreenshot(GameRun& run);
    static ExitCode RunWindow(GameRun& run);
    // The run's start; the render test scene when asked for or when no scene loaded.
    static bool Boot(GameRun& run);
};
