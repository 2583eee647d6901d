/*
 * Stores a run's input frame by frame and carries it to and from a JSON file. While recording, Add
 * gathers events in pending_ and EndFrame closes them into a frame; in playback Feed sends one
 * stored frame through the public calls of InputFeed, which are also where events get recorded.
 * Read and ToJson have to agree on key names, the order of values in a frame and the event kinds.
 * Read fills the members as it goes, so the contents count only after it has returned true.
 */
#include "app/play/InputRecording.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/play/InputFeed.h"
#include "engine/core/Application.h"
#include "engine/serialization/JsonFile.h"

namespace {
constexpr const char* kFormat = "junction-express recording";
// Read accepts this number alone, so once it is raised, files written before are refused.
constexpr int kVersion = 1;
constexpr size_t kMaxBytes = 256u << 20;

// Indexed by RecordedEvent::Kind and searched by Read, which casts the position back, so the order
// must match the enum.
const char* const kKinds[] = {"key", "down", "move", "up", "wheel", "focus"};

bool Finite(float v) { return std::isfinite(v); }
}  // namespace

// A frame without events is stored too, which keeps a frame's index equal to the number of steps
// before it.
void InputRecording::EndFrame(float dt, int width, int height) {
    frames.push_back({dt, width, height, std::move(pending_)});
    // A moved-from vector has no promised contents, so it is emptied before the next frame
    // gathers.
    pending_.clear();
}

void InputRecording::Feed(size_t frame, InputFeed& feed) const {
    if (frame >= frames.size()) return;
    const RecordedFrame& f = frames[frame];
    // The size is set first, so the points meet the screen they were recorded on; a frame without
    // a size leaves it alone.
    if (f.width > 0 && f.height > 0) Screen::width = f.width, Screen::height = f.height;
    for (const RecordedEvent& e : f.events) {
        switch (e.kind) {
            case RecordedEvent::Key:
                feed.Key(static_cast<KeyCode>(e.code), e.x != 0);
                break;
            case RecordedEvent::Down:
                feed.PointerDown(e.code, {e.x, e.y});
                break;
            case RecordedEvent::Move:
                feed.PointerMove({e.x, e.y}, {e.dx, e.dy});
                break;
            case RecordedEvent::Up:
                feed.PointerUp(e.code, {e.x, e.y});
                break;
            case RecordedEvent::Wheel:
                // The notches are in dx, where InputFeed::Wheel puts them; x and y hold the
                // pointer.
                feed.Wheel(e.dx, {e.x, e.y});
                break;
            case RecordedEvent::Focus:
                feed.LostFocus();
                break;
        }
    }
}

nlohmann::json InputRecording::ToJson() const {
    nlohmann::json j = {{"format", kFormat},
                        {"version", kVersion},
                        {"scene", scene},
                        {"mode", mode},
                        {"autopilot", autopilot},
                        {"script", script},
                        {"end_after_level", endAfterLevel},
                        {"prefs", prefs}};
    // Unset options are left out, and Read turns a missing key back into nullopt.
    if (level) j["level"] = *level;
    if (train) j["train"] = *train;
    if (frameLimit) j["frame_limit"] = *frameLimit;
    // A frame is [dt, width, height, events...], an event [kind, code, x, y, dx, dy]: compact,
    // since a 15-minute drive has 54 000 frames.
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedFrame& f : frames) {
        nlohmann::json frame = {f.dt, f.width, f.height};
        // A press of button 0 at (100, 200) becomes ["down", 0, 100, 200, 0, 0].
        for (const RecordedEvent& e : f.events) frame.push_back({kKinds[e.kind], e.code, e.x, e.y, e.dx, e.dy});
        list.push_back(std::move(frame));
    }
    j["frames"] = std::move(list);
    return j;
}

bool InputRecording::Write(const std::string& path, std::string& error) const {
    if (JsonFile::Write(path, ToJson(), error, -1)) return true;
    error = "the recording: " + error;
    return false;
}

bool InputRecording::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot read the recording";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str().size() > kMaxBytes) {
        error = path + ": larger than " + std::to_string(kMaxBytes) + " bytes";
        return false;
    }
    // With exceptions off, broken JSON gives a discarded value, which fails the is_object test
    // below.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    auto bad = [&](const std::string& why) {
        error = path + ": not a recording of this game (" + why + ")";
        return false;
    };
    if (!j.is_object() || j.value("format", "") != kFormat)
        return bad("no \"format\": \"" + std::string(kFormat) + "\"");
    if (j.value("version", 0) != kVersion) return bad("version " + j.value("version", nlohmann::json()).dump());
    // at and get throw on a missing key or a wrong type; the catch below turns that into an error
    // text.
    try {
        scene = j.at("scene").get<std::string>();
        mode = j.at("mode").get<std::string>();
        autopilot = j.at("autopilot").get<bool>();
        script = j.at("script").get<std::string>();
        endAfterLevel = j.at("end_after_level").get<bool>();
        prefs = j.at("prefs");
        level = j.contains("level") ? std::optional<int>(j["level"].get<int>()) : std::nullopt;
        train = j.contains("train") ? std::optional<int>(j["train"].get<int>()) : std::nullopt;
        frameLimit = j.contains("frame_limit") ? std::optional<int>(j["frame_limit"].get<int>()) : std::nullopt;
        if (frameLimit && *frameLimit < 0) return bad("a negative frame limit");
        frames.clear();
        for (const auto& f : j.at("frames")) {
            RecordedFrame frame{f.at(0).get<float>(), f.at(1).get<int>(), f.at(2).get<int>(), {}};
            // frames.size() is the index of the frame being read, counted from 0. A NaN would pass
            // both comparisons unnoticed, hence the separate finite test.
            if (!Finite(frame.dt) || frame.dt <= 0 || frame.dt > 1)
                return bad("frame " + std::to_string(frames.size()) + " has a frame time outside (0, 1]");
            for (size_t i = 3; i < f.size(); ++i) {
                const auto& e = f[i];
                std::string kind = e.at(0).get<std::string>();
                int k = 0;
                while (k < 6 && kind != kKinds[k]) ++k;
                if (k == 6) return bad("unknown event \"" + kind + "\"");
                RecordedEvent ev{static_cast<RecordedEvent::Kind>(k),
                                 e.at(1).get<int>(),
                                 e.at(2).get<float>(),
                                 e.at(3).get<float>(),
                                 e.at(4).get<float>(),
                                 e.at(5).get<float>()};
                if (!Finite(ev.x) || !Finite(ev.y) || !Finite(ev.dx) || !Finite(ev.dy))
                    return bad("a value is not finite");
                // Feed casts the code to KeyCode unchecked, so 0, negatives and values from Count
                // up are stopped here.
                if (ev.kind == RecordedEvent::Key && (ev.code <= 0 || ev.code >= static_cast<int>(KeyCode::Count)))
                    return bad("key " + std::to_string(ev.code) + " out of range");
                frame.events.push_back(ev);
            }
            frames.push_back(std::move(frame));
        }
    } catch (const nlohmann::json::exception& e) {
        return bad(e.what());
    }
    return true;
}
