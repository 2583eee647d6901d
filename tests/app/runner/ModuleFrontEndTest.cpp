#include <gtest/gtest.h>

#include "app/runner/GameRun.h"
#include "app/runner/ModuleFrontEnd.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

// A front end that cannot be loaded is a run without a display: nothing starts, and the log says
// why for every place that was tried.
TEST(ModuleFrontEnd, AModuleThatDoesNotLoadEndsWithNoDisplay) {
    Harness h;
    RunPlan plan;
    std::string error;
    ASSERT_TRUE(RunPlan::FromArguments({"--screenshot", h.dataDir + "/shot.png", "--data-dir", h.dataDir + "/data"},
                                       plan, error))
        << error;
    GameRun run(plan);
    ModuleFrontEnd front({h.dataDir + "/missing.so", "/dev/null"});
    EXPECT_EQ(front.Run(run), ExitCode::NoDisplay);
    EXPECT_TRUE(Log::Contains("No front end could be loaded"));
    EXPECT_TRUE(Log::Contains("missing.so"));
    EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/data"));
}
