#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/DesktopEntry.h"
#include "app/desktop/DesktopOptions.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"

TEST(DesktopOptions, ParsesItsOwnOptionsAndLeavesTheRest) {
    DesktopOptions o = DesktopOptions::Parse(
        {"--level", "3", "--screenshot", "a.png", "--frames=120", "--size", "640x360", "--autopilot"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.framesGiven);  // a window closes after them too
    EXPECT_FALSE(DesktopOptions::Parse({"--level", "1"}).framesGiven);
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);

    struct Bad {
        std::vector<std::string> args;
    } bad[] = {{{"--screenshot"}},  {{"--frames", "0"}}, {{"--frames", "ten"}},
               {{"--size", "640"}}, {{"--size", "0x0"}}, {{"--size", "99999x10"}}};
    for (const Bad& b : bad) EXPECT_NE(DesktopOptions::Parse(b.args).error, "") << b.args[0];
}

TEST(DesktopApp, ScreenshotRunsTheFramesOffScreenAndWritesAPng) {
    Harness h;
    std::string file = h.dataDir + "/shot.png";
    int frames = 0, rendered = 0;
    DesktopRun run;
    run.args = {"--screenshot", file, "--frames", "5", "--size", "320x180"};
    run.afterFrame = [&] { ++frames; };
    run.rendered = [&](int, double) { ++rendered; };
    EXPECT_EQ(RunDesktop(run), 0);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(rendered, 1);
    ASSERT_TRUE(std::filesystem::exists(file));
    // A PNG signature and a 320 x 180 header.
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), 24);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ(head[2], 'N');
    EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 320);
    EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 180);
    EXPECT_TRUE(Log::Contains("Screenshot: wrote"));
}

TEST(DesktopApp, BadOptionsAndFailedBootEndWithOne) {
    Harness h;
    // The executable's command line is checked first (2, with the usage), then the front end's options.
    EXPECT_EQ(RunDesktop(std::vector<std::string>{"--frames", "-3", "--screenshot", "x.png"}), 2);
    DesktopRun run;
    run.args = {"--size", "huge", "--screenshot", h.dataDir + "/x.png"};
    EXPECT_EQ(RunDesktop(run), 1);
    run.args = {"--screenshot", h.dataDir + "/x.png", "--frames", "1"};
    run.boot = [] { return false; };
    EXPECT_EQ(RunDesktop(run), 1);
    EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/x.png"));
    // An unwritable file is an error, not a crash.
    run.boot = nullptr;
    run.args = {"--screenshot", h.dataDir + "/missing/dir/x.png", "--frames", "1", "--size", "64x64"};
    EXPECT_EQ(RunDesktop(run), 1);
    EXPECT_TRUE(Log::Contains("Screenshot: could not write"));
}

// The real game in a window under a virtual X server: the junction executable drives level 1 with
// the autopilot for five seconds of real frames, then closes the window by itself.
TEST(DesktopApp, GameDrivesLevelOneInAWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    Harness h;
    std::string exe = JX_BINARY_DIR "/junction";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    std::string data = h.dataDir + "/data", summary = h.dataDir + "/summary.json";
    std::string cmd = "SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -s '-screen 0 1280x720x24' '" + exe +
                      "' --level 1 --autopilot --frames 300 --data-dir '" + data + "' --summary-json '" + summary +
                      "' 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) out += line;
    int status = pclose(p);
    ASSERT_EQ(status, 0) << out;
    // A window, not the headless fallback, drew every frame.
    EXPECT_NE(out.find("Desktop: window open"), std::string::npos) << out;
    EXPECT_EQ(out.find("running headless"), std::string::npos) << out;
    EXPECT_NE(out.find("Desktop: 300 frames drawn"), std::string::npos) << out;
    EXPECT_NE(out.find("Desktop: window closed after 300 frames"), std::string::npos) << out;
    std::ifstream log(data + "/junction.log");
    std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logText.find("Desktop: 300 frames drawn"), std::string::npos);
    // The 3D view had the level in it, and the autopilot got the train going.
    size_t at = out.find("frames drawn, ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GT(std::atoi(out.c_str() + at + 14), 1000) << "triangles in the last frame";
    std::ifstream in(summary);
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << json;
    EXPECT_EQ(j.value("scene", ""), "SampleScene");
    EXPECT_EQ(j.value("level", 0), 1);
    EXPECT_EQ(j.value("frames", 0), 300);
    EXPECT_GT(j.value("distance", 0.0), 5.0);
    EXPECT_GT(j.value("speed", 0.0), 1.0);
}

TEST(DesktopApp, ExecutableCommandLineBootsTheStartSceneForAScreenshot) {
    Harness h;
    std::string file = h.dataDir + "/start.png";
    EXPECT_EQ(RunDesktop(std::vector<std::string>{"--screenshot", file, "--frames", "3", "--size", "320x180",
                                                  "--data-dir", h.dataDir + "/data"}),
              0);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(Log::Contains("showing the render test scene"));  // the runner's start scene was loaded
}
