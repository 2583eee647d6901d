/*
 * Turns the argument list into a RunPlan, or into one error text for the first rule that is
 * broken. FromArguments settles the display first, since the driver, the scene and the default
 * frame limit depend on it, then the plain values, then the driver through PlanPlay. A replay
 * comes after these, because PlanReplay takes driver, scene and frame limit from the recording.
 * The default frame limit comes last and fills only a limit still empty. Numbers go through
 * WholeNumber, which refuses partly numeric text.
 */
#include "app/runner/RunPlan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "app/runner/CommandLine.h"
#include "app/runner/DataFolder.h"
#include "app/runner/InstallLayout.h"
#include "progress/Modes.h"

namespace {
constexpr const char* kGameplayScene = "SampleScene";
// At the default frame time of 1/60 s, 600 frames are 10 s of game time.
constexpr int kHeadlessFrames = 600;
// A driven level runs until its outcome has settled (the watcher quits), at most 15 minutes.
constexpr int kDrivingFrames = 60 * 60 * 15;
constexpr int kScreenshotFrames = 60;

// The whole text must be the number: from_chars takes no leading space or plus sign, the pointer
// test refuses "12x", and a value too big for int comes back as an error. out changes only on
// success, so a default in it survives a refusal.
bool WholeNumber(const std::string& text, int lo, int hi, int& out) {
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || p != text.data() + text.size() || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is not a number. w may already be set when the height is refused.
bool ParseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    return x != std::string::npos && WholeNumber(text.substr(0, x), 16, 8192, w) &&
           WholeNumber(text.substr(x + 1), 16, 8192, h);
}

// Reads all the driver flags in one go, whichever of them led here. The script is loaded now, so a
// bad one is a usage error before the run starts.
bool PlanPlay(const CommandLine& cl, PlayPlan& play, std::string& error) {
    for (const char* flag : {"--level", "--train"}) {
        if (!cl.Has(flag)) continue;
        int v = 0;
        if (!WholeNumber(cl.Value(flag), 0, 1000000, v)) {
            error = std::string(flag) + " takes a whole number, got \"" + cl.Value(flag) + "\"";
            return false;
        }
        (std::string(flag) == "--level" ? play.level : play.train) = v;
    }
    play.mode = cl.Value("--mode");
    if (!play.mode.empty() && play.mode != Modes::Challenge && play.mode != Modes::Training &&
        play.mode != Modes::Free) {
        error = "--mode takes Challenge, Training or Free, got \"" + play.mode + "\"";
        return false;
    }
    // A level alone implies Challenge, but a train alone leaves the mode empty, which means
    // unchanged.
    if (play.mode.empty() && play.level) play.mode = Modes::Challenge;
    play.autopilot = cl.Has("--autopilot");
    if (cl.Has("--script")) {
        ControlScript script;
        if (!script.Load(cl.Value("--script"), error)) return false;
        play.script = std::move(script);
    }
    return true;
}
// The recording says who drove and how long: nothing on the command line may say otherwise.
bool PlanReplay(const CommandLine& cl, RunPlan& plan, std::string& error) {
    for (const char* flag : {"--level", "--mode", "--train", "--autopilot", "--script", "--scene", "--record",
                             "--frames", "--dt", "--seed"})
        if (cl.Has(flag)) {
            error = std::string("--replay plays what it recorded; ") + flag + " does not go with it";
            return false;
        }
    // Filled through a non-const pointer here, then shared with the plan as const once it has been
    // read.
    auto recording = std::make_shared<InputRecording>();
    if (!recording->Read(cl.Value("--replay"), error)) return false;
    PlayPlan play;
    play.level = recording->level;
    play.train = recording->train;
    play.mode = recording->mode;
    play.autopilot = recording->autopilot;
    play.endAfterLevel = recording->endAfterLevel;
    if (!recording->script.empty()) {
        ControlScript script;
        if (!script.Parse(recording->script, cl.Value("--replay") + " (its script)", error)) return false;
        play.script = std::move(script);
    }
    // A recording with no driver setting leaves plan.play empty, and GameRun then makes no
    // GameSession for it.
    if (play.level || play.train || !play.mode.empty() || play.autopilot || play.script) plan.play = std::move(play);
    plan.scene = recording->scene;
    // A kept replay stops at the press: the game runs on from there without input, to the
    // drive's own end.
    plan.frameLimit = recording->frameLimit;
    // The move empties the local pointer, so it must follow every read of the recording.
    plan.replay = std::move(recording);
    return true;
}
}  // namespace

bool RunPlan::FromArguments(const std::vector<std::string>& args, RunPlan& plan, std::string& error) {
    // Starts from defaults, so nothing from an earlier use of the caller's plan carries over.
    plan = RunPlan();
    CommandLine cl;
    if (!cl.Parse(args, error)) return false;
    plan.help = cl.Has("--help");

    if (cl.Has("--headless") && cl.Has("--screenshot")) {
        error = "--headless and --screenshot do not go together (a screenshot is drawn off-screen anyway)";
        return false;
    }
    plan.display = cl.Has("--headless")     ? Display::Headless
                   : cl.Has("--screenshot") ? Display::Screenshot
                                            : Display::Window;
    plan.window.screenshot = cl.Value("--screenshot");
    if (plan.display == Display::Screenshot && plan.window.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return false;
    }
    if (cl.Has("--size") && !ParseSize(cl.Value("--size"), plan.window.width, plan.window.height)) {
        error = "--size expects WIDTHxHEIGHT from 16 to 8192, e.g. 1280x720, got \"" + cl.Value("--size") + "\"";
        return false;
    }
    plan.window.fullscreen = cl.Has("--fullscreen");
    plan.window.renderTest = cl.Has("--render-test");

    plan.scene = cl.Value("--scene");
    if (cl.Has("--frames")) {
        int frames = 0;
        if (!WholeNumber(cl.Value("--frames"), 0, 100000000, frames)) {
            error = "--frames expects a whole number of frames, got \"" + cl.Value("--frames") + "\"";
            return false;
        }
        // Zero is a real limit, not "no limit": Over is then true before the first Step.
        plan.frameLimit = frames;
    }
    if (cl.Has("--seed")) {
        int seed = 0;
        if (!WholeNumber(cl.Value("--seed"), 0, 2147483647, seed)) {
            error = "--seed expects a whole number from 0 to 2147483647, got \"" + cl.Value("--seed") + "\"";
            return false;
        }
        plan.seed = seed;
    }
    if (cl.Has("--dt")) {
        std::string v = cl.Value("--dt");
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        // The end pointer must reach the terminator, so "0.02s" is refused; isfinite is needed
        // because strtod also accepts "nan", which would pass both range tests.
        if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1) {
            error = "--dt expects seconds per frame in (0, 1], got \"" + v + "\"";
            return false;
        }
        plan.frameTime = static_cast<float>(d);
    }

    plan.dataDir = cl.Value("--data-dir");
    std::string root = InstallLayout::DataRoot();
    plan.assetRoot = cl.Value("--assets", root + "/assets");
    plan.configDir = cl.Value("--config", root + "/config");
    for (const std::string& kv : cl.Values("--set")) {
        // Only the first = splits: "a=b=c" gives key "a" and value "b=c", "a=" gives an empty
        // value, and "=b" is refused for its empty key.
        size_t eq = kv.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "--set expects key=value, got \"" + kv + "\"";
            return false;
        }
        plan.settings.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    }
    plan.showSettings = cl.Has("--show-settings");
    plan.summaryJson = cl.Value("--summary-json");
    plan.dumpScene = cl.Value("--dump-scene");
    plan.dumpPrefs = cl.Value("--dump-prefs");

    // The first flag present builds the complete plan and the break ends the loop, as PlanPlay
    // looks at the other flags itself.
    for (const char* flag : {"--level", "--mode", "--train", "--autopilot", "--script"}) {
        if (!cl.Has(flag)) continue;
        PlayPlan play;
        if (!PlanPlay(cl, play, error)) return false;
        // A script (with the autopilot for the levels, or without) plays the whole game from the
        // splash, like a player.
        const bool scriptOnly = play.script && !play.level && !play.train && play.mode.empty();
        // Must run before endAfterLevel is set, which compares this scene. With --headless,
        // --level 3 gets the gameplay scene and ends after the level; --script alone keeps the
        // scene empty and goes on.
        if (plan.scene.empty() && !scriptOnly) plan.scene = kGameplayScene;
        // A window stays on the outcome screen until the player leaves it.
        play.endAfterLevel = plan.scene == kGameplayScene && plan.display != Display::Window;
        plan.play = std::move(play);
        break;
    }

    plan.record = cl.Value("--record");
    if (cl.Has("--record") && plan.record.empty()) {
        error = "--record needs a file name";
        return false;
    }
    if (cl.Has("--replay") && !PlanReplay(cl, plan, error)) return false;
    if (!plan.dumpPrefs.empty()) {
        std::string folder;
        if (!DataFolder::PathFor(plan.dataDir, folder, error)) return false;
        // Checked while planning, as the dump is written only in Finish, when the whole run has
        // already been played.
        if (DataFolder::IsGameFile(folder, plan.dumpPrefs)) {
            error = "--dump-prefs " + plan.dumpPrefs + " would overwrite the game's own files in the data folder " +
                    folder + "; give a path outside it";
            return false;
        }
    }

    // Needs play and the replay's limit settled first. A headless run with a driver gets 54000
    // frames; a window keeps no limit and runs until closed or quit.
    if (!plan.frameLimit) {
        if (plan.display == Display::Headless) plan.frameLimit = plan.play ? kDrivingFrames : kHeadlessFrames;
        if (plan.display == Display::Screenshot) plan.frameLimit = kScreenshotFrames;
    }
    return true;
}
