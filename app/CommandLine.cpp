/*
 * Checks command-line arguments against a table of known flags and turns them into typed settings.
 * Parse first collects the text of each flag in values_, then fills the public fields from it
 * through Has, Value and Values. It stops at the first problem, returns false and leaves a message
 * in error. Flags from AddFlag join the same table, so they must be added before Parse runs.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
struct Flag {
    bool takesValue;
    std::string help;
};
std::map<std::string, Flag>& Flags() {
    // Built on first use, so AddFlag works even when it is called during static initialization.
    // The map sorts by name, which also sets the order of the usage text.
    static std::map<std::string, Flag> flags = {
        {"--headless", {false, "run without a window"}},
        {"--screenshot", {true, "FILE: render off-screen and write a PNG (desktop build)"}},
        {"--scene", {true, "NAME: the scene to start (default: build index 0)"}},
        {"--frames", {true, "N: frames to run headless (default 600)"}},
        {"--dt", {true, "SECONDS: fixed frame time (default 1/60)"}},
        {"--data-dir", {true, "DIR: saves and logs (default $XDG_DATA_HOME/junction-express)"}},
        {"--summary-json", {true, "FILE: write a JSON summary at exit"}},
        {"--dump-scene", {true, "FILE: write every object and its field values at exit"}},
        {"--dump-prefs", {true, "FILE: write the preference store at exit"}},
        {"--set", {true, "KEY=VALUE: override a setting (repeatable)"}},
        {"--assets", {true, "DIR: the asset folder (default: the source tree's assets)"}},
        {"--config", {true, "DIR: the folder of settings.json (default: the source tree's config)"}},
        {"--show-settings", {false, "log every setting and where it came from (secrets hidden)"}},
        {"--help", {false, "this text"}},
    };
    return flags;
}
}  // namespace

void CommandLine::AddFlag(const std::string& name, bool takesValue, const std::string& help) {
    // Assigning by key replaces an existing entry, so adding a known name again changes its
    // meaning.
    Flags()[name] = {takesValue, help};
}

std::string CommandLine::Usage() {
    std::string out = "usage: junction [--headless] [flags]\n";
    for (const auto& [name, flag] : Flags()) {
        std::string head = "  " + name;
        // Pads to 20 columns but leaves at least two spaces before the help: the 6 characters of "
        // --dt" grow to 20, while a head of 25 would grow to 27.
        head.resize(std::max<size_t>(head.size() + 2, 20), ' ');
        out += head + flag.help + "\n";
    }
    return out;
}

bool CommandLine::Parse(const std::vector<std::string>& in, std::string& error) {
    args = in;
    for (size_t i = 0; i < in.size(); ++i) {
        std::string name = in[i], value;
        bool inlineValue = false;
        // Splits at the first '=', so the value may contain more of them: --set=a=b gives the flag
        // --set and the value a=b.
        if (size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = Flags().find(name);
        if (it == Flags().end()) {
            error = "unknown argument \"" + in[i] + "\"";
            return false;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= in.size()) {
                error = name + " needs a value";
                return false;
            }
            // The next argument is taken as it stands, even if it begins with "--", and advancing
            // i keeps the loop from reading it as a flag.
            value = in[++i];
        } else if (!it->second.takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        // Repeated flags are all kept, in the order given, because --set needs each of its values.
        values_.emplace(name, value);
    }

    headless = Has("--headless");
    help = Has("--help");
    scene = Value("--scene");
    dataDir = Value("--data-dir");
    summaryJson = Value("--summary-json");
    dumpScene = Value("--dump-scene");
    dumpPrefs = Value("--dump-prefs");
    if (Has("--frames")) {
        std::string v = Value("--frames");
        auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
        // The whole text must be used up: "60x" yields 60 but stops at the x and is rejected. "-5"
        // parses and fails the sign test.
        if (ec != std::errc() || p != v.data() + v.size() || frames < 0) {
            error = "--frames expects a whole number of frames, got \"" + v + "\"";
            return false;
        }
    }
    if (Has("--dt")) {
        std::string v = Value("--dt");
        char* end = nullptr;
        double d = std::strtod(v.c_str(), &end);
        // An empty value needs its own test, since strtod then leaves end on the terminator as if
        // all had been read. The isfinite test catches "nan", which would slip past both range
        // comparisons.
        if (v.empty() || *end != '\0' || !std::isfinite(d) || d <= 0 || d > 1) {
            error = "--dt expects seconds per frame in (0, 1], got \"" + v + "\"";
            return false;
        }
        dt = static_cast<float>(d);
    }
    for (const std::string& kv : Values("--set")) {
        size_t eq = kv.find('=');
        // Only the first '=' splits the pair: "a=b=c" sets a to "b=c" and "a=" sets it to an empty
        // text, but "=b" has no key and is rejected.
        if (eq == std::string::npos || eq == 0) {
            error = "--set expects key=value, got \"" + kv + "\"";
            return false;
        }
        sets.emplace_back(kv.substr(0, eq), kv.substr(eq + 1));
    }
    return true;
}

bool CommandLine::Has(const std::string& flag) const { return values_.count(flag) > 0; }

std::string CommandLine::Value(const std::string& flag, const std::string& fallback) const {
    auto range = values_.equal_range(flag);
    // An absent flag has to return here, since std::prev on an empty range would step outside it.
    if (range.first == range.second) return fallback;
    return std::prev(range.second)->second;  // the last one wins
}

std::vector<std::string> CommandLine::Values(const std::string& flag) const {
    std::vector<std::string> out;
    auto range = values_.equal_range(flag);
    for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
    return out;
}
