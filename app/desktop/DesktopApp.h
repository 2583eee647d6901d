#pragma once
// The desktop run: the window (resizable, F11 for full screen) with the engine's frame loop at
// real frame times capped at 60 per second, input, sound and rendering after every frame; or an
// off-screen run of a number of fixed-time frames that ends in a PNG.
#include "app/DesktopEntry.h"
#include "app/desktop/DesktopOptions.h"

class DesktopApp {
public:
    int Run(const DesktopRun& run);

private:
    int RunScreenshot(const DesktopRun& run, const DesktopOptions& opt);
    int RunWindow(const DesktopRun& run, const DesktopOptions& opt);
    static bool Boot(const DesktopRun& run, const DesktopOptions& opt);
    static void Shutdown(const DesktopRun& run);
};
