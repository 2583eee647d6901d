#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#ifdef JX_HAVE_DESKTOP
#include "app/DesktopEntry.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    GameSession::AddFlags();
    CommandLine cl;
    std::string error;
    if (!cl.Parse(args, error) || !GameSession::Configure(cl, error)) {
        std::fprintf(stderr, "junction: %s\n%s", error.c_str(), CommandLine::Usage().c_str());
        return 2;
    }
    if (cl.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return 0;
    }
    if (cl.headless) return HeadlessRunner::Run(cl);
#ifdef JX_HAVE_DESKTOP
    int code = RunDesktop(args);
    // 2: no display could be opened. A plain start still runs the game, headless.
    if (code != 2 || cl.Has("--screenshot")) return code;
    Debug::Log("No display available; running headless");
    return HeadlessRunner::Run(cl);
#else
    if (cl.Has("--screenshot")) {
        std::fprintf(stderr, "junction: --screenshot needs the desktop build\n");
        return 2;
    }
    Debug::Log("This build has no desktop front end; running headless");
    return HeadlessRunner::Run(cl);
#endif
}
