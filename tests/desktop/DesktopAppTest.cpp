#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/DesktopEntry.h"
#include "app/desktop/DesktopOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/Harness.h"

TEST(DesktopOptions, ParsesItsOwnOptionsAndLeavesTheRest) {
    DesktopOptions o = DesktopOptions::Parse(
        {"--level", "3", "--screenshot", "a.png", "--frames=120", "--size", "640x360", "--autopilot"});
    EXPECT_EQ(o.error, "");
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.frames, 120);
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

// The window under a virtual X server: the test runs itself again under xvfb-run, where the child
// opens the window for a couple of seconds of real frames.
TEST(DesktopApp, WindowKeepsRunningAndRendersUnderXvfb) {
    if (const char* child = std::getenv("JX_XVFB_CHILD"); child && *child) {
        Harness h;
        int frames = 0;
        double worst = 0;
        auto start = std::chrono::steady_clock::now();
        DesktopRun run;
        run.finished = [&] { return std::chrono::steady_clock::now() - start > std::chrono::seconds(2); };
        run.rendered = [&](int n, double ms) {
            frames = n;
            worst = std::max(worst, ms);
        };
        int code = RunDesktop(run);
        std::printf("xvfb child: exit %d, %d frames, slowest %.1f ms, time %.2f s\n", code, frames, worst,
                    Time::unscaledTime);
        ASSERT_EQ(code, 0);
        EXPECT_GE(frames, 20);  // capped at 60 per second, so about 120 in two seconds
        EXPECT_LE(frames, 130);
        EXPECT_TRUE(Log::Contains("Desktop: window open"));
        return;
    }
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    std::string cmd = "JX_XVFB_CHILD=1 SDL_AUDIODRIVER=dummy timeout 60 xvfb-run -a -s '-screen 0 1280x720x24' '" +
                      self + "' --gtest_filter=DesktopApp.WindowKeepsRunningAndRendersUnderXvfb 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char line[512];
    while (std::fgets(line, sizeof line, p)) out += line;
    int status = pclose(p);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("xvfb child: exit 0"), std::string::npos) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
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
