#pragma once
// Everything a run will do, decided from the command line before anything starts: which front
// end, which scene, how many frames, who drives, what is written at the end.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/play/ControlScript.h"
#include "app/play/InputRecording.h"

// Where the frames go: nowhere, a window, or one picture drawn off-screen (--screenshot).
enum class Display { Headless, Window, Screenshot };

// A level played with --level, --mode, --train, --autopilot or --script.
struct PlayPlan {
    std::optional<int> level;  // stored before the start scene loads
    std::optional<int> train;
    std::string mode;  // empty: unchanged ("Challenge" when a level is given)
    bool autopilot = false;
    std::optional<ControlScript> script;  // read and checked while planning
    // The run ends once the level's outcome has settled (a run started in the level); a run through
    // the menus goes on from level to menu to level.
    bool endAfterLevel = true;
};

struct WindowPlan {
    std::string screenshot;  // the PNG of a screenshot run
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool renderTest = false;  // the renderer's test scene instead of the start scene
};

struct RunPlan {
    bool help = false;
    Display display = Display::Window;
    std::string scene;               // empty: build index 0
    std::optional<int> frameLimit;   // empty: until the window closes
    std::optional<int> seed;         // --seed N; empty: from the clock (a replay: the recording's)
    float frameTime = 1.0f / 60.0f;  // headless and screenshot frames
    std::string dataDir;             // empty: the XDG data folder
    std::string assetRoot, configDir;
    std::vector<std::pair<std::string, std::string>> settings;  // --set key=value
    bool showSettings = false;
    std::string summaryJson, dumpScene, dumpPrefs;
    std::optional<PlayPlan> play;  // set when the run drives a level
    std::string record;            // --record FILE: the drive's input and frame times, at the end
    // --replay FILE, read while planning: the recorded drive is played again (its driver, frame
    // times and input); the run's data folder is <data folder>/replay unless --data-dir is given.
    std::shared_ptr<const InputRecording> replay;
    WindowPlan window;

    // False with error (a usage error) for bad flags, values or a bad control script.
    static bool FromArguments(const std::vector<std::string>& args, RunPlan& plan, std::string& error);
};
