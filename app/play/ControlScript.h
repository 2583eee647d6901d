#pragma once
// A timed list of control actions replayed through the cab, one per line:
//   <seconds> <action> [argument]
// actions: throttle <value>, brake down, brake up, left, right, horn, camera,
// key <name> down|up, click <object path> (a button in any scene), days <n> (the calendar moves
// on n days, for daily rewards); '#' starts a comment. The seconds are the run's real
// (unscaled) time, so a script can answer a prompt or press Resume while the game is frozen.
#include <string>
#include <vector>

struct ControlAction {
    float time = 0;
    std::string action;  // "throttle", "brake", "left", ...
    std::string argument;
    float value = 0;
    int line = 0;
};

class ControlScript {
public:
    // False with "FILE:LINE: reason" in error for the first bad line, or "FILE: reason" when the
    // path is not a regular file of at most 1 MiB. Times are finite, from 0, never going back.
    bool Load(const std::string& path, std::string& error);
    bool Parse(const std::string& text, const std::string& name, std::string& error);
    // Runs every action due by the run's real time; cab actions wait until the scene has a cab.
    void RunDue();
    bool finished() const { return next_ >= actions_.size(); }
    const std::vector<ControlAction>& actions() const { return actions_; }
    const std::string& source() const { return source_; }  // the text parsed (a recording keeps it)

private:
    void Run(const ControlAction& a);
    std::vector<ControlAction> actions_;
    std::string source_;
    size_t next_ = 0;
};
