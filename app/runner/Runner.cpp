/*
 * Plans the run, answers a bad command line or --help at once, and otherwise gives one GameRun to
 * its own headless loop or to the desktop front end, whose exit code it returns.
 */
#include "app/runner/Runner.h"

#include <cstdio>

#include "app/runner/CommandLine.h"
#include "app/runner/FrontEnd.h"
#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"

ExitCode Runner::Run(const std::vector<std::string>& args, FrontEnd* desktop) {
    // Past `ulimit -f` a save, recording or icon write fails and says so; the game goes on.
    SafeFile::IgnoreFileSizeSignal();
    RunPlan plan;
    std::string error;
    if (!RunPlan::FromArguments(args, plan, error)) {
        Debug::LogError("junction: " + error + " (junction --help lists the flags)");
        return ExitCode::Usage;
    }
    if (plan.help) {
        std::printf("%s", CommandLine::Usage().c_str());
        return ExitCode::Ok;
    }
    // The run keeps a reference to plan, so plan is declared first and destroyed after it.
    GameRun run(plan);
    if (plan.display == Display::Headless) return run.RunHeadless();
    if (!desktop) {
        Debug::LogError("junction: this build has no window; run it with --headless");
        return ExitCode::NoDisplay;
    }
    return desktop->Run(run);
}
