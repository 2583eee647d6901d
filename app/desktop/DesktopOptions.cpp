/*
 * Reads the desktop options out of an argument list in two passes: the first splits "--flag=value"
 * into two entries, the second walks the entries, takes the flags it knows and passes over the
 * rest. The first malformed option sets error and ends the walk, leaving later options at their
 * defaults.
 */
#include "app/desktop/DesktopOptions.h"

#include <cstdlib>

namespace {
// The end check refuses trailing text, as in "60fps". strtol clamps a number too large for long,
// which then fails the callers' range. out changes only on success.
bool ParseInt(const std::string& s, int lo, int hi, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}
}  // namespace

DesktopOptions DesktopOptions::Parse(const std::vector<std::string>& given) {
    // "--flag=value" is the same as "--flag value".
    std::vector<std::string> args;
    for (const std::string& a : given) {
        // Only the first '=' splits, so a value may hold others.
        size_t eq = a.find('=');
        if (a.starts_with("--") && eq != std::string::npos) {
            args.push_back(a.substr(0, eq));
            args.push_back(a.substr(eq + 1));
        } else {
            args.push_back(a);
        }
    }
    DesktopOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--screenshot") {
            if (!hasValue || args[i + 1].empty()) {
                o.error = "--screenshot needs a file name";
                break;
            }
            o.screenshot = args[++i];
        } else if (a == "--frames") {
            if (!hasValue || !ParseInt(args[i + 1], 1, 10000000, o.frames)) {
                o.error = "--frames needs a whole number from 1";
                break;
            }
            o.framesGiven = true;
            ++i;
        } else if (a == "--size") {
            // "1280x720" splits at index 4 into "1280" and "720". Both halves are parsed into
            // locals, so a bad height can't leave a new width behind.
            std::string v = hasValue ? args[i + 1] : "";
            size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 16, 8192, w) ||
                !ParseInt(v.substr(x + 1), 16, 8192, h)) {
                o.error = "--size needs WIDTHxHEIGHT, e.g. 1280x720";
                break;
            }
            o.width = w;
            o.height = h;
            ++i;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--render-test") {
            o.renderTest = true;
        }
    }
    return o;
}
