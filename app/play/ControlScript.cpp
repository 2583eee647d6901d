/*
 * Plays a text script of timed actions, one per line, on the cab, the keys, the calendar and the
 * UI buttons. Load reads the file and hands the text to Parse, which checks each line and queues
 * it in actions_. RunDue, called repeatedly as time passes, performs the queued actions in order
 * through Run, with next_ marking the first one not yet done. Run reads the arguments again
 * without checking them, so it relies on Parse having accepted them.
 */
#include "app/play/ControlScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"

namespace {
// A script of hand-written lines; anything larger is the wrong file.
constexpr off_t kMaxScriptBytes = 1024 * 1024;
}  // namespace

// `error` must come in empty: it is not cleared here, and the last line takes any text in it as a
// failure and skips the parse.
bool ControlScript::Load(const std::string& path, std::string& error) {
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the regular-file check
    // below then turns it away.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = path + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st {};
    std::string text;
    // Asks the open descriptor rather than the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + ": not a regular file";
    } else if (st.st_size > kMaxScriptBytes) {
        error = path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    } else {
        char buf[16 * 1024];
        // Read no further than the cap even if the file grows meanwhile.
        while (static_cast<off_t>(text.size()) <= kMaxScriptBytes) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n < 0) error = path + ": cannot read the script (" + std::strerror(errno) + ")";
                break;
            }
            text.append(buf, static_cast<size_t>(n));
        }
        // The loop still reads once at exactly 1048576 bytes, so a file of that size passes and
        // one more byte is caught here.
        if (error.empty() && static_cast<off_t>(text.size()) > kMaxScriptBytes)
            error = path + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
    }
    ::close(fd);
    return error.empty() && Parse(text, path, error);
}

// Stops at the first bad line and returns false; the actions accepted before it stay queued.
bool ControlScript::Parse(const std::string& text, const std::string& name, std::string& error) {
    actions_.clear();
    next_ = 0;
    source_ = text;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(number) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // A # starts a comment anywhere in the line, so an object path for click cannot contain
        // one.
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string timeWord;
        // Blank and comment lines are skipped after being counted, so error messages give the line
        // number of the file.
        if (!(words >> timeWord)) continue;
        ControlAction a;
        a.line = number;
        try {
            size_t used = 0;
            // stof accepts a number with text after it: for "1.5x" it returns 1.5 and sets used to
            // 3, which differs from the length 4 and fails below.
            a.time = std::stof(timeWord, &used);
            // NaN or infinity would never come due and hold back every later line.
            if (used != timeWord.size() || !std::isfinite(a.time) || a.time < 0)
                return fail("expected a time in seconds, got \"" + timeWord + "\"");
        } catch (...) {
            return fail("expected a time in seconds, got \"" + timeWord + "\"");
        }
        if (!(words >> a.action)) return fail("expected an action after the time");
        std::string rest, extra;
        std::getline(words, rest);
        // With nothing but blanks, npos clears the whole string here, and in the next line npos +
        // 1 wraps to 0, which is harmless. That line also drops the \r of Windows line ends.
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        a.argument = rest;
        std::istringstream args(rest);
        if (a.action == "throttle") {
            try {
                size_t used = 0;
                a.value = std::stof(rest, &used);
                if (used != rest.size() || !std::isfinite(a.value)) throw 0;
            } catch (...) {
                return fail("throttle takes a number");
            }
        } else if (a.action == "brake") {
            if (rest != "down" && rest != "up") return fail("brake takes down or up");
        } else if (a.action == "left" || a.action == "right" || a.action == "horn" || a.action == "camera") {
            if (!rest.empty()) return fail(a.action + " takes no argument");
        } else if (a.action == "key") {
            std::string key, state;
            args >> key >> state;
            if (KeyCodeFromName(key) == KeyCode::None) return fail("unknown key \"" + key + "\"");
            if ((state != "down" && state != "up") || (args >> extra)) return fail("key takes a name and down or up");
        } else if (a.action == "click") {
            if (rest.empty()) return fail("click takes an object path");
        } else if (a.action == "days") {
            try {
                size_t used = 0;
                a.value = std::stof(rest, &used);
                // Written as a negated range so that NaN, which fails both comparisons, is refused
                // too.
                if (used != rest.size() || !(a.value >= 0 && a.value <= 3650)) throw 0;
            } catch (...) {
                return fail("days takes a number of days from 0 to 3650");
            }
        } else {
            return fail("unknown action \"" + a.action + "\"");
        }
        // RunDue looks only at the front of the queue, so times must not fall. Equal times are
        // allowed and run in file order.
        if (!actions_.empty() && a.time < actions_.back().time) return fail("times must not go backwards");
        actions_.push_back(a);
    }
    return true;
}

// Goes by unscaled time, so actions still come due while the time scale is 0. The small tolerance
// lets an action at 2.0 run in a frame at 1.99995.
void ControlScript::RunDue() {
    while (next_ < actions_.size() && actions_[next_].time <= Time::unscaledTime + 1e-4f) {
        // The cab starts in the scene's first frame; its actions wait for it rather than being lost.
        const std::string& a = actions_[next_].action;
        // Returning here holds back the later lines as well, even key or click ones, which keeps
        // the script's order.
        if (a != "key" && a != "click" && a != "days" && !GameHandler::Instance) return;
        Run(actions_[next_++]);
    }
}

// `cab` may be null for key, click and days; the other branches rely on the check in RunDue.
void ControlScript::Run(const ControlAction& a) {
    GameHandler* cab = GameHandler::Instance;
    if (a.action == "throttle") {
        if (cab->sliderSpeed) cab->sliderSpeed->SetValue(a.value);
    } else if (a.action == "brake") {
        a.argument == "down" ? cab->breakeDown() : cab->breakeUp();
    } else if (a.action == "left") {
        cab->OnLeftArrowPressed();
    } else if (a.action == "right") {
        cab->OnRightArrowPressed();
    } else if (a.action == "horn") {
        cab->PlayTrainHorn();
    } else if (a.action == "camera") {
        cab->ChangeCamera();
    } else if (a.action == "key") {
        std::istringstream args(a.argument);
        std::string key, state;
        args >> key >> state;
        // Sets one state only: a key put down stays so for this script until a line of its own
        // puts it up.
        Input::SetKey(KeyCodeFromName(key), state == "down");
    } else if (a.action == "days") {
        // Adds to the offset, so several days lines accumulate: 1.5 and then 0.5 move the clock on
        // by 172800 seconds.
        Clock::offset += static_cast<double>(a.value) * 86400.0;
        Debug::Log("Calendar moved on " + a.argument + " days: " + Clock::ToIso8601(Clock::UtcNow()));
    } else if (a.action == "click") {
        GameObject* target = GameObject::Find(a.argument);
        Button* button = target ? target->GetComponent<Button>() : nullptr;
        // Parse cannot know which objects will exist, so a wrong path shows only now; it is logged
        // and the script goes on.
        if (!button)
            Debug::LogWarning("script line " + std::to_string(a.line) + ": no active button at " + a.argument);
        else
            button->Click();
    }
}
