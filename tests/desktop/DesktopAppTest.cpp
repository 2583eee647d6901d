#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/desktop/DesktopApp.h"
#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"
#include "tests/support/Harness.h"
#include "tests/support/XvfbDisplay.h"

namespace {
// A run of the desktop front end from an executable's command line, as main makes one.
ExitCode RunDesktop(const std::vector<std::string>& args, int* frames = nullptr) {
    RunPlan plan;
    std::string error;
    EXPECT_TRUE(RunPlan::FromArguments(args, plan, error)) << error;
    GameRun run(plan);
    DesktopApp app;
    ExitCode code = app.Run(run);
    if (frames) *frames = run.frames();
    return code;
}
}  // namespace

TEST(DesktopApp, ScreenshotRunsTheFramesOffScreenAndWritesAPng) {
    Harness h;
    std::string file = h.dataDir + "/shot.png";
    int frames = 0;
    EXPECT_EQ(RunDesktop({"--screenshot", file, "--frames", "5", "--size", "320x180", "--render-test", "--data-dir",
                          h.dataDir + "/data"},
                         &frames),
              ExitCode::Ok);
    EXPECT_EQ(frames, 5);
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

TEST(DesktopApp, AFailedBootOrAnUnwritablePictureEndsWithError) {
    Harness h;
    std::string data = h.dataDir + "/data";
    EXPECT_EQ(
        RunDesktop({"--screenshot", h.dataDir + "/x.png", "--frames", "1", "--scene", "Missing", "--data-dir", data}),
        ExitCode::Error);
    EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/x.png"));
    // An unwritable file is an error, not a crash.
    EXPECT_EQ(RunDesktop({"--screenshot", h.dataDir + "/missing/dir/x.png", "--frames", "1", "--size", "64x64",
                          "--render-test", "--data-dir", data}),
              ExitCode::Error);
    EXPECT_TRUE(Log::Contains("Screenshot: could not write"));
}

// A driven level in a picture is a success when the picture was written, finished level or not.
TEST(DesktopApp, ScreenshotOfADrivenLevelWritesTheJournalsInTheDataFolder) {
    Harness h;
    std::string data = h.dataDir + "/data", file = h.dataDir + "/level.png";
    EXPECT_EQ(RunDesktop({"--screenshot", file, "--frames", "30", "--size", "160x90", "--level", "1", "--autopilot",
                          "--data-dir", data}),
              ExitCode::Ok);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(std::filesystem::exists(data + "/analytics.jsonl"));
    EXPECT_TRUE(std::filesystem::exists(data + "/junction.log"));
}

// No X11 or Wayland display: the window run ends with "no display" (4) before anything starts,
// rather than playing in SDL's invisible off-screen window; scripts/play falls back on that code.
TEST(DesktopApp, WithoutADisplayTheExecutableExitsWithNoDisplay) {
    Harness h;
    std::string exe = JX_BINARY_DIR "/junction", data = h.dataDir + "/data";
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 60 '" + exe +
                      "' --level 1 --frames 5 --data-dir '" + data + "' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    EXPECT_FALSE(std::filesystem::exists(data));
}

// Every way a window run fails before its first frame leaves SDL shut and nothing of the run
// behind: no display at all, and SDL's dummy driver asked for by name, which opens no GL window.
TEST(DesktopApp, AWindowRunThatFailsBeforeItsFirstFrameShutsSdl) {
    struct Case {
        const char* driver;  // SDL_VIDEODRIVER, or null for none
        const char* says;
    } cases[] = {{nullptr, "Desktop: no display"}, {"dummy", "Desktop: no window could be opened"}};
    std::map<std::string, std::string> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name)) saved[name] = v;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driver ? c.driver : "no driver");
        Harness h;
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        c.driver ? setenv("SDL_VIDEODRIVER", c.driver, 1) : unsetenv("SDL_VIDEODRIVER");
        EXPECT_EQ(RunDesktop({"--level", "1", "--frames", "5", "--data-dir", h.dataDir + "/data"}),
                  ExitCode::NoDisplay);
        EXPECT_TRUE(Log::Contains(c.says));
        EXPECT_EQ(SDL_WasInit(0), 0u);
        EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/data"));
    }
    unsetenv("SDL_VIDEODRIVER");
    for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
}

// A window without an OpenGL 3.3 core context (the driver held to 3.0): the window that did open
// goes again and the executable ends with "no display" (4), saying why.
TEST(DesktopApp, AWindowWithoutAGl33ContextExitsWithNoDisplay) {
    if (!XvfbDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    Harness h;
    std::string data = h.dataDir + "/data", log = h.dataDir + "/err.txt";
    XvfbDisplay x("640x360x24");
    ASSERT_TRUE(x.ok()) << x.error;
    std::string cmd = x.Env() +
                      "MESA_GL_VERSION_OVERRIDE=3.0 SDL_AUDIODRIVER=dummy timeout 120 '" JX_BINARY_DIR
                      "/junction' --level 1 --frames 5 --data-dir '" +
                      data + "' >'" + log + "' 2>&1";
    int status = std::system(cmd.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(WIFEXITED(status)) << text;
    EXPECT_EQ(WEXITSTATUS(status), 4) << text;
    EXPECT_NE(text.find("OpenGL 3.3 core"), std::string::npos) << text;
    EXPECT_EQ(text.find("Desktop: window open"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(data));
}

// The front end is a module: a headless run loads neither it nor SDL, a screenshot run loads both
// (the dynamic loader names every file it opens).
TEST(DesktopApp, OnlyWindowAndScreenshotRunsLoadTheFrontEndModule) {
    Harness h;
    struct Case {
        const char* display;
        bool loads;
    } cases[] = {{"--headless", false}, {"--screenshot", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display);
        std::string out = h.dataDir + "/loader.txt",
                    cmd = "env XDG_DATA_HOME='" + h.dataDir + "/xdg-data' XDG_CONFIG_HOME='" + h.dataDir +
                          "/xdg-config' LD_DEBUG=files timeout 60 '" JX_BINARY_DIR "/junction' " + c.display;
        if (c.loads) cmd += " '" + h.dataDir + "/shot.png'";
        cmd += " --frames 2 --data-dir '" + h.dataDir + "/data' >'" + out + "' 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(text.find("file=libSDL2") != std::string::npos, c.loads);
        EXPECT_EQ(text.find("junction_desktop.so") != std::string::npos, c.loads);
    }
}

// A picture needs an OpenGL 3.3 core context from EGL: without one (no EGL driver at all, or a
// driver held to an older GL) the run ends with "no display" (4) before it starts, and the log
// line names what was missing.
TEST(DesktopApp, AScreenshotWithoutAGl33ContextExitsWithNoDisplay) {
    struct Case {
        const char* env;
        const char* missing;
    };
    for (Case c : {Case{"__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json", "no EGL surfaceless platform"},
                   Case{"MESA_GL_VERSION_OVERRIDE=3.0", "no OpenGL 3.3 core context"}}) {
        Harness h;
        std::string exe = JX_BINARY_DIR "/junction", data = h.dataDir + "/data", log = h.dataDir + "/err.txt";
        std::string cmd = std::string("env ") + c.env + " XDG_DATA_HOME='" + h.dataDir +
                          "/xdg-data' XDG_CONFIG_HOME='" + h.dataDir + "/xdg-config' timeout 60 '" + exe +
                          "' --screenshot '" + h.dataDir + "/x.png' --render-test --frames 1 --data-dir '" + data +
                          "' >/dev/null 2>'" + log + "'";
        int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.env;
        EXPECT_EQ(WEXITSTATUS(status), 4) << c.env;
        std::ifstream in(log);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(std::string("Screenshot: ") + c.missing), std::string::npos) << text;
        EXPECT_FALSE(std::filesystem::exists(data)) << c.env;
        EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/x.png")) << c.env;
    }
}

// The real game in a window under a virtual X server: the junction executable drives level 1 with
// the autopilot for five seconds of real frames, then closes the window by itself. Every frame is
// rendered in full, so a sanitizer build on loaded cores needs minutes: the time-out only catches
// a window that never closes.
TEST(DesktopApp, GameDrivesLevelOneInAWindowUnderXvfb) {
    if (!XvfbDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    Harness h;
    XvfbDisplay x;
    ASSERT_TRUE(x.ok()) << x.error;
    std::string exe = JX_BINARY_DIR "/junction";
    ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
    std::string data = h.dataDir + "/data", summary = h.dataDir + "/summary.json";
    std::string cmd = x.Env() + "SDL_AUDIODRIVER=dummy timeout 480 '" + exe +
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
    // The level's start reached the analytics journal in the data folder.
    std::ifstream journal(data + "/analytics.jsonl");
    std::string journalText((std::istreambuf_iterator<char>(journal)), std::istreambuf_iterator<char>());
    EXPECT_NE(journalText.find("Level_1"), std::string::npos) << journalText;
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
    EXPECT_EQ(
        RunDesktop({"--screenshot", file, "--frames", "3", "--size", "320x180", "--data-dir", h.dataDir + "/data"}),
        ExitCode::Ok);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(Log::Contains("showing the render test scene"));  // the runner's start scene was loaded
}

// A drive recorded in the window, at the window's real frame times, replays headless to the same
// summary.
TEST(DesktopApp, AWindowDriveRecordedUnderXvfbReplaysHeadlessToTheSameSummary) {
    if (!XvfbDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    Harness h;
    XvfbDisplay x;
    ASSERT_TRUE(x.ok()) << x.error;
    std::string exe = JX_BINARY_DIR "/junction";
    std::string rec = h.dataDir + "/drive.json", first = h.dataDir + "/window.json",
                second = h.dataDir + "/replay.json";
    std::string cmd = x.Env() + "SDL_AUDIODRIVER=dummy timeout 480 '" + exe +
                      "' --level 1 --autopilot --frames 400 --record '" + rec + "' --data-dir '" + h.dataDir +
                      "/data' --summary-json '" + first + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_EQ(h.RunJunction({"--headless", "--replay", rec, "--summary-json", second}), 3);  // not over
    std::ifstream a(first), b(second);
    nlohmann::json window = nlohmann::json::parse(a, nullptr, false), replay = nlohmann::json::parse(b, nullptr, false);
    ASSERT_TRUE(window.is_object() && replay.is_object());
    EXPECT_EQ(window["frames"], 400);
    EXPECT_GT(window["distance"].get<double>(), 5.0);
    EXPECT_EQ(replay, window);
}
