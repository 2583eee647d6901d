#pragma once
// A drive as data: who drove (the level, mode, train, autopilot and control script of the run),
// the preference store it started from, and for every frame its time, the screen size and the
// input events fed before it. Written by --record (and by the Keep replay button), played back by
// --replay to the same outcome: the game is stepped with the same frame times and fed the same
// events at the same frames.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"

class InputFeed;

struct RecordedEvent {
    enum Kind { Key, Down, Move, Up, Wheel, Focus };
    Kind kind = Key;
    int code = 0;  // the key, or the pointer button
    // Key: 1 down, 0 up. Pointer: the screen point (x, y) and motion (dx, dy). Wheel: the notches in x.
    float x = 0, y = 0, dx = 0, dy = 0;
};

struct RecordedFrame {
    float dt = 0;
    int width = 0, height = 0;
    std::vector<RecordedEvent> events;
};

class InputRecording {
public:
    std::string scene;
    std::optional<int> level, train;
    std::string mode;
    bool autopilot = false;
    std::string script;  // the control script's text, empty without one
    bool endAfterLevel = true;
    std::optional<int> frameLimit;  // the drive's --frames; a replay runs on past the recorded frames to it
    // The run's random seed; recordings made before it was kept had the generator's fixed default.
    uint32_t seed = Random::kDefaultSeed;
    nlohmann::json prefs;  // the preference store at the start (null: none)
    std::vector<RecordedFrame> frames;

    // Recording: events go to the frame being gathered, which a step closes.
    void Add(const RecordedEvent& e) { pending_.push_back(e); }
    void EndFrame(float dt, int width, int height);

    // Playing back: the size of frame i is set and its events are fed.
    void Feed(size_t frame, InputFeed& feed) const;

    nlohmann::json ToJson() const;
    bool Write(const std::string& path, std::string& error) const;
    // False with a reason for a file that is missing, not a recording, or out of range.
    bool Read(const std::string& path, std::string& error);
    // The same for the text of a recording; `name` says where it came from in the error.
    bool Parse(const std::string& text, const std::string& name, std::string& error);

private:
    std::vector<RecordedEvent> pending_;
};
