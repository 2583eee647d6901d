/*
 * Checks command-line words against a fixed table of flags and stores what was given. The same
 * table drives Parse, through Find, and the help text from Usage, so a flag added there is
 * accepted and documented at once. Parse must run before Has, Value and Values, which only read
 * the multimap it fills. Values stay plain strings here, with no check of numbers or file names.
 */
#include "app/runner/CommandLine.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
struct Flag {
    std::string_view name;
    // Doubles as the placeholder shown in the help, so giving a flag a placeholder is what makes
    // Parse demand a value.
    std::string_view value;  // empty: a switch
    std::string_view help;
};

struct Group {
    std::string_view title;
    std::vector<Flag> flags;
};

const std::array<Group, 3>& Groups() {
    // Built on the first call and kept until exit, so the Flag pointers that Find returns stay
    // valid. The string views point at literals.
    static const std::array<Group, 3> groups = {{
        {"run",
         {
             {"--headless", "", "run without a window"},
             {"--screenshot", "FILE", "render off-screen and write a PNG (desktop build)"},
             {"--scene", "NAME", "the scene to start (default: build index 0)"},
             {"--frames", "N", "frames to run (default: 600 headless, until a driven level ends, 60 for a"},
             {"", "", "screenshot, until the window closes)"},
             {"--dt", "SECONDS", "fixed frame time headless and for a screenshot (default 1/60)"},
             {"--seed", "N", "seed the run's random choices with N, 0 to 2147483647 (default: the clock)"},
             {"--data-dir", "DIR", "saves, log and analytics (default $XDG_DATA_HOME/junction-express)"},
             {"--assets", "DIR", "the asset folder (default: the source tree's assets)"},
             {"--config", "DIR", "the folder of settings.json (default: the source tree's config)"},
             {"--set", "KEY=VALUE", "override a setting (repeatable)"},
             {"--show-settings", "", "log every setting and where it came from (secrets hidden)"},
             {"--summary-json", "FILE", "write a JSON summary at exit"},
             {"--dump-scene", "FILE", "write every object and its field values at exit"},
             {"--dump-prefs", "FILE", "write the preference store at exit (not over a data folder file)"},
             {"--help", "", "this text"},
         }},
        {"driving (any of these plays the gameplay scene unless --scene is given)",
         {
             {"--level", "N", "store level N (Challenge unless --mode says otherwise)"},
             {"--mode", "MODE", "Challenge, Training or Free"},
             {"--train", "T", "the train index to drive (default: the stored one)"},
             {"--autopilot", "", "drive with the cab's controls like a careful player"},
             {"--script", "FILE", "replay timed control actions (below); with --autopilot it clicks"},
             {"", "", "while the autopilot drives"},
             {"--record", "FILE", "write the drive's input events and frame times to FILE at the end"},
             {"--replay", "FILE", "play a recorded drive again, in the window or headless (its saves"},
             {"", "", "go to the replay/ folder of the data folder, never over the player's)"},
         }},
        {"window (desktop build)",
         {
             {"--size", "WxH", "window or screenshot size (default 1280x720)"},
             {"--fullscreen", "", "start in full screen (F11 switches)"},
             {"--render-test", "", "show the renderer's built-in test scene instead of the game"},
         }},
    }};
    return groups;
}

// A flag with no name continues the help text of the one above.
const Flag* Find(std::string_view name) {
    // Continuation rows have an empty name, so without this test an empty argument would match one
    // and be accepted as a flag.
    if (name.empty()) return nullptr;
    for (const Group& g : Groups())
        for (const Flag& f : g.flags)
            if (f.name == name) return &f;
    return nullptr;
}

constexpr std::string_view kTail = R"(exit codes:
  0  ok (a driven headless level: it was completed)
  1  error (a scene or file failed to load, an output could not be written)
  2  usage (a bad flag or control script; nothing ran)
  3  level not completed (failed, time up, or not over when the frames ran out)
  4  no display (no window could be opened; try --headless)

control script (--script FILE): one action a line, "SECONDS ACTION [ARGUMENT]", '#' starts a
comment. SECONDS count the run's real time since it started, unscaled, so they run on while a
prompt, the pause screen or the fail screen freezes the game; they never go backwards.
  throttle V          set the throttle slider to V
  brake down|up       press or release the brake
  left | right        press a junction arrow
  horn | camera       press the horn or the camera button
  key NAME down|up    a keyboard key (W, Up, Space, Escape, ...)
  click PATH          click the active button at an object path, e.g. Screens/PauseMenu/Resume
Cab actions wait until the scene has a cab; a click that finds no active button logs a warning.
A bad line is a usage error naming FILE:LINE. Example: docs/scripts/level3.txt.
)";
}  // namespace

std::string CommandLine::Usage() {
    std::string out = "usage: junction [--headless | --screenshot FILE] [flags]\n";
    for (const Group& g : Groups()) {
        out += "\n" + std::string(g.title) + ":\n";
        for (const Flag& f : g.flags) {
            std::string head = f.name.empty() ? "" : "  " + std::string(f.name);
            if (!f.value.empty()) head += " " + std::string(f.value);
            // Pads the left column to 24 characters, with at least two spaces before the help. "
            // --screenshot FILE" has 19 characters and is filled up to 24; a continuation row
            // becomes 24 spaces, which lines its text up with the row above.
            head.resize(std::max<size_t>(head.size() + 2, 24), ' ');
            out += head + std::string(f.help) + "\n";
        }
    }
    return out + "\n" + std::string(kTail);
}

bool CommandLine::Parse(const std::vector<std::string>& in, std::string& error) {
    // Lets one object parse again without keeping old flags. After a failure the flags read before
    // the bad word are still stored.
    values_.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        std::string name = in[i], value;
        bool inlineValue = false;
        // Splits at the first '=' only, so "--set=a=b" gives the name "--set" and the value "a=b".
        // A word without leading dashes is left whole and then fails the lookup.
        if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        const Flag* flag = Find(name);
        if (!flag) {
            error = "unknown argument \"" + in[i] + "\"";
            return false;
        }
        bool takesValue = !flag->value.empty();
        // The next word is taken as the value whatever it looks like, so "--scene --headless" asks
        // for a scene named "--headless". An inline value may be empty: "--scene=" is accepted.
        if (takesValue && !inlineValue) {
            if (i + 1 >= in.size()) {
                error = name + " needs a value";
                return false;
            }
            // Advances i as well, so the loop doesn't read the value again as a flag.
            value = in[++i];
        } else if (!takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        // A multimap puts equal keys after those already present, so repeats keep their
        // command-line order. Value and Values depend on that. A switch is stored with an empty
        // value.
        values_.emplace(name, value);
    }
    return true;
}

// The flag is spelled with its dashes, as in "--headless", here and in the two lookups below.
bool CommandLine::Has(const std::string& flag) const { return values_.count(flag) > 0; }

std::string CommandLine::Value(const std::string& flag, const std::string& fallback) const {
    auto range = values_.equal_range(flag);
    // The fallback stands in only for an absent flag; one given with an empty value returns that
    // empty value. The test also protects the step back below, which needs a non-empty range.
    if (range.first == range.second) return fallback;
    return std::prev(range.second)->second;
}

// Returned in the order given, so a caller that applies repeated "--set" values in turn lets the
// later ones win.
std::vector<std::string> CommandLine::Values(const std::string& flag) const {
    std::vector<std::string> out;
    auto range = values_.equal_range(flag);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
    return out;
}
