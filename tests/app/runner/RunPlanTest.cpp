/*
 * Checks how a list of command-line arguments becomes a RunPlan, and which exit codes come from
 * runs that never start playing. The parsing tests call RunPlan::FromArguments directly and read
 * the filled plan, or expect false together with a non-empty error. The last test goes one level
 * up, through the harness's RunJunction, and uses the data folder's absence as evidence that a
 * refused run left nothing there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/runner/CommandLine.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

namespace {
// EXPECT_TRUE doesn't stop the test, so a rejected command line is reported with the parser's
// error and the plan still goes back to the caller.
RunPlan Plan(const std::vector<std::string>& args) {
    RunPlan plan;
    std::string error;
    EXPECT_TRUE(RunPlan::FromArguments(args, plan, error)) << error;
    return plan;
}
}  // namespace

TEST(RunPlan, ReadsTheRunnersFlags) {
    // Values are accepted both after an equals sign and as the next argument.
    RunPlan p = Plan({"--headless", "--scene=Demo", "--frames", "10", "--dt", "0.02", "--set", "ping_host=127.0.0.1",
                      "--set", "a=b=c", "--summary-json", "s.json"});
    EXPECT_EQ(p.display, Display::Headless);
    EXPECT_EQ(p.scene, "Demo");
    EXPECT_EQ(p.frameLimit, 10);
    EXPECT_FLOAT_EQ(p.frameTime, 0.02f);
    ASSERT_EQ(p.settings.size(), 2u);
    // Only the first equals sign splits a setting, so "a=b=c" gives key "a" and value "b=c".
    // Settings keep their command-line order, which puts this one at index 1.
    EXPECT_EQ(p.settings[1], (std::pair<std::string, std::string>{"a", "b=c"}));
    EXPECT_EQ(p.summaryJson, "s.json");
    EXPECT_FALSE(p.play);
}

// Each front end and each driven run gets its frames and scene decided here, not further down.
TEST(RunPlan, DecidesTheDisplayTheSceneAndTheFrames) {
    RunPlan plain = Plan({});
    EXPECT_EQ(plain.display, Display::Window);
    EXPECT_FALSE(plain.frameLimit);  // until the window closes
    EXPECT_EQ(plain.scene, "");

    // Headless has no window whose closing could end the run, so it gets a finite default.
    EXPECT_EQ(Plan({"--headless"}).frameLimit, 600);
    RunPlan driven = Plan({"--headless", "--level", "3"});
    // Fatal, because the checks below dereference play.
    ASSERT_TRUE(driven.play);
    EXPECT_EQ(driven.scene, "SampleScene");
    // 60 * 60 * 10 is 36000 frames, far above the 600 of a plain headless run.
    EXPECT_GT(*driven.frameLimit, 60 * 60 * 10);  // runs until the outcome settles
    EXPECT_EQ(driven.play->level, 3);
    EXPECT_EQ(driven.play->mode, "Challenge");
    EXPECT_FALSE(driven.play->train);  // the stored train
    EXPECT_TRUE(driven.play->endAfterLevel);
    // A window run of a level stays on its outcome screen until the player leaves it.
    EXPECT_FALSE(Plan({"--level", "13"}).play->endAfterLevel);

    RunPlan shot = Plan({"--screenshot", "a.png", "--size", "640x360", "--level", "2", "--mode", "Training"});
    EXPECT_EQ(shot.display, Display::Screenshot);
    EXPECT_EQ(shot.window.screenshot, "a.png");
    // The screenshot default holds even with a level given, rather than the long limit of a driven
    // run.
    EXPECT_EQ(shot.frameLimit, 60);
    EXPECT_EQ(shot.window.width, 640);
    EXPECT_EQ(shot.window.height, 360);
    EXPECT_EQ(shot.play->mode, "Training");

    // No --level here: --autopilot alone is enough to fill play.
    RunPlan window = Plan({"--frames", "300", "--fullscreen", "--scene", "MenuScene", "--autopilot"});
    EXPECT_EQ(window.frameLimit, 300);
    EXPECT_TRUE(window.window.fullscreen);
    EXPECT_EQ(window.scene, "MenuScene");  // a scene given wins over the gameplay scene
    EXPECT_TRUE(window.play->autopilot);
}

TEST(RunPlan, RejectsBadFlagsAndValues) {
    // Most rows break one value. "nan" is there because it compares false with everything, so a
    // plain "not above zero" test could miss it. The --headless with --screenshot row joins two
    // flags that are each valid alone.
    const std::vector<std::vector<std::string>> bad = {{"--frames", "-1"},
                                                       {"--frames", "ten"},
                                                       {"--dt", "0"},
                                                       {"--dt", "nan"},
                                                       {"--scene"},
                                                       {"--set", "novalue"},
                                                       {"--bogus"},
                                                       {"--headless=yes"},
                                                       {"--level", "x"},
                                                       {"--train", "1.5"},
                                                       {"--mode", "Hard"},
                                                       {"--size", "640"},
                                                       {"--size", "0x0"},
                                                       {"--size", "99999x10"},
                                                       {"--screenshot", ""},
                                                       {"--headless", "--screenshot", "a.png"},
                                                       {"--script", "/nonexistent/script.txt"}};
    for (const auto& args : bad) {
        // Fresh for each row, so an earlier row's message can't satisfy the error check.
        RunPlan p;
        std::string error;
        EXPECT_FALSE(RunPlan::FromArguments(args, p, error)) << args[0];
        EXPECT_NE(error, "") << args[0];
    }
}

// A bad command line or script is a usage error before anything runs; a window with no front end
// is "no display". Help lists the flags, the exit codes and every script action.
TEST(Runner, ExitCodesOfRunsThatDoNotPlay) {
    Harness h;
    std::string data = h.dataDir + "/data";
    std::string script = h.dataDir + "/bad.txt";
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the run reads it. Its first line is valid, hence the ":2:" expected below.
    std::ofstream(script) << "1 throttle 10\n2 fly\n";
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "1", "--script", script, "--data-dir", data}), 2);
    EXPECT_TRUE(Log::Contains(script + ":2: unknown action \"fly\""));
    EXPECT_FALSE(std::filesystem::exists(data));  // nothing started
    EXPECT_EQ(h.RunJunction({"--frames", "nope"}), 2);
    EXPECT_EQ(h.RunJunction({"--level", "1", "--data-dir", data}), 4);
    // Same path as in the script run, so neither run may have created it.
    EXPECT_FALSE(std::filesystem::exists(data));

    testing::internal::CaptureStdout();
    EXPECT_EQ(h.RunJunction({"--help"}), 0);
    std::string help = testing::internal::GetCapturedStdout();
    EXPECT_EQ(help, CommandLine::Usage());
    // The comparison with Usage() would still pass if a flag were dropped from that text, so the
    // key phrases are spelled out here.
    for (const char* text :
         {"--autopilot", "--script FILE", "--size WxH", "2  usage", "3  level not completed", "4  no display",
          "throttle V", "brake down|up", "key NAME down|up", "click PATH", "real time", "docs/scripts/level3.txt"})
        EXPECT_NE(help.find(text), std::string::npos) << text;
}
