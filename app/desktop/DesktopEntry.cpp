/*
 * Turns an argument list into a desktop run. The command line is parsed and configured first; then
 * a DesktopRun is filled with hooks for starting, counting frames and shutting down, and handed to
 * a DesktopApp. HeadlessRunner's preparation waits until the boot hook is called.
 */
#include "app/DesktopEntry.h"

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "app/desktop/DesktopApp.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {
// The front end's own flags join the executable's before main parses the command line.
const bool kFlagsAdded = [] {
    CommandLine::AddFlag("--size", true, "WxH: window or screenshot size (default 1280x720)");
    CommandLine::AddFlag("--fullscreen", false, "start in full screen (F11 switches)");
    CommandLine::AddFlag("--render-test", false, "show the renderer's built-in test scene instead of the game");
    return true;
}();
}  // namespace

int RunDesktop(const DesktopRun& run) {
    DesktopApp app;
    return app.Run(run);
}

int RunDesktop(const std::vector<std::string>& args) {
    (void)kFlagsAdded;
    CommandLine cl;
    std::string error;
    // Configure is skipped when Parse fails; either failure returns 2 before a hook exists.
    if (!cl.Parse(args, error) || !GameSession::Configure(cl, error)) {
        Debug::LogError("junction: " + error);
        return 2;
    }
    // The hooks hold cl and frames by reference, so run must not outlive this call. The count that
    // afterFrame raises is what shutdown passes to Finish.
    int frames = 0;
    DesktopRun run;
    run.args = args;
    // The same start as a headless run: data folder, settings, systems, the start scene.
    run.boot = [&cl] {
        std::string e;
        if (!HeadlessRunner::Prepare(cl, e)) {
            Debug::LogError(e);
            return false;
        }
        if (!HeadlessRunner::LoadStartScene(cl, e)) {
            if (SceneManager::failedLoads == 0) Debug::LogError(e);
            return false;
        }
        return true;
    };
    run.afterFrame = [&frames] { ++frames; };
    run.shutdown = [&cl, &frames] {
        HeadlessRunner::Finish(cl, frames);
        Log::SetFile("");
    };
    return RunDesktop(run);
}
