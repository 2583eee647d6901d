/*
 * Turns a run's input into a JSON document and back. While recording, events collect in pending_
 * until EndFrame closes them into a frame together with the step's time and screen size; on
 * replay, Feed hands one frame's events to an InputFeed in their stored order. ToJson and Parse
 * are two halves of one format, so a change to a key, an event's layout or the kind names must be
 * made in both. Parse checks types and ranges before a frame is kept, since Feed casts the stored
 * codes without checking them again.
 */
#include "app/play/InputRecording.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/play/InputFeed.h"
#include "engine/core/Application.h"
#include "engine/core/SafeFile.h"
#include "engine/net/JsonNesting.h"
#include "engine/serialization/JsonFile.h"

namespace {
constexpr const char* kFormat = "junction-express recording";
constexpr int kVersion = 1;
// 256 MiB, or 268,435,456 bytes.
constexpr size_t kMaxBytes = 256u << 20;

// Indexed by RecordedEvent::Kind: ToJson looks the name up by the enum value and Parse casts the
// position back, so the order must match the enum. The names are stored in recordings, so renaming
// one makes existing recordings unreadable.
const char* const kKinds[] = {"key", "down", "move", "up", "wheel", "focus"};

// Deeper than anything this game writes (the store's document nests three levels).
constexpr int kMaxDepth = 32;

// Accepts only JSON integers within int's range; 1.0 is refused as a float. The parser stores
// non-negative integers as unsigned, hence the separate first test. Without the range tests the
// cast would wrap, turning 4294967297 into 1.
bool ReadInt(const nlohmann::json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    } else if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
               v.get<std::int64_t>() > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(v.get<std::int64_t>());
    return true;
}

// Any finite number that fits a float.
bool ReadFloat(const nlohmann::json& v, float& out) {
    if (!v.is_number()) return false;
    double d = v.get<double>();
    // Compared as a double before narrowing: 1e39 is a finite double but too large for a float,
    // and that cast would be undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}
}  // namespace

// A frame without events is stored too, because its index and time are part of the replay.
void InputRecording::EndFrame(float dt, int width, int height) {
    frames.push_back({dt, width, height, std::move(pending_)});
    // A moved-from vector has an unspecified content, so it is emptied explicitly before the next
    // frame gathers.
    pending_.clear();
}

// Past the last recorded frame this does nothing, so a run can continue there without input.
void InputRecording::Feed(size_t frame, InputFeed& feed) const {
    if (frame >= frames.size()) return;
    const RecordedFrame& f = frames[frame];
    // The size is set before the events, whose points are in pixels of that screen. A size that is
    // not positive leaves the current one.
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
                // The notches travel in dx; x and y hold the pointer's position, which picks the
                // list to scroll.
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
    // Unset options are left out rather than written as null, which Parse would refuse as not an
    // integer.
    if (level) j["level"] = *level;
    if (train) j["train"] = *train;
    if (frameLimit) j["frame_limit"] = *frameLimit;
    j["seed"] = seed;
    // A frame is [dt, width, height, events...], an event [kind, code, x, y, dx, dy]: compact,
    // since a 15-minute drive has 54 000 frames.
    nlohmann::json list = nlohmann::json::array();
    for (const RecordedFrame& f : frames) {
        nlohmann::json frame = {f.dt, f.width, f.height};
        // All six values are written even when a kind uses fewer, as Parse insists on six. A left
        // press at (640, 360) becomes ["down", 0, 640, 360, 0, 0].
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
    std::string text;
    // Size and kind first: a FIFO, a device or a huge file is refused before anything is read.
    if (SafeFile::ReadRegular(path, kMaxBytes, text, error) != SafeFile::ReadStatus::Ok) {
        error = path + ": cannot read the recording" + (error.empty() ? "" : " (" + error + ")");
        return false;
    }
    return Parse(text, path, error);
}

// Members are filled as their checks pass, so after a false return the object may mix old and new
// values and must not be replayed.
bool InputRecording::Parse(const std::string& text, const std::string& name, std::string& error) {
    auto bad = [&](const std::string& why) {
        error = name + ": not a recording of this game (" + why + ")";
        return false;
    };
    // Copying or writing out a document recurses once per level.
    if (JsonNestedDeeperThan(text, kMaxDepth)) return bad("nested more than " + std::to_string(kMaxDepth) + " deep");
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the format check below.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    auto format = j.is_object() ? j.find("format") : j.end();
    if (!j.is_object() || format == j.end() || !format->is_string() || *format != kFormat)
        return bad("no \"format\": \"" + std::string(kFormat) + "\"");
    auto version = j.find("version");
    int v = 0;
    // Only the exact version is accepted. The message quotes a simple value, cut to 40 characters,
    // but names just the type of a list or object.
    if (version == j.end() || !ReadInt(*version, v) || v != kVersion)
        return bad("version " + (version == j.end()        ? std::string("missing")
                                 : version->is_primitive() ? version->dump().substr(0, 40)
                                                           : std::string("of type ") + version->type_name()));
    auto member = [&](const char* key) -> const nlohmann::json* {
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    };
    auto textAt = [&](const char* key, std::string& out) {
        const nlohmann::json* m = member(key);
        if (!m || !m->is_string()) return false;
        out = m->get<std::string>();
        return true;
    };
    auto flag = [&](const char* key, bool& out) {
        const nlohmann::json* m = member(key);
        if (!m || !m->is_boolean()) return false;
        out = m->get<bool>();
        return true;
    };
    // Absent is none; present, it must be an integer.
    auto optionalInt = [&](const char* key, std::optional<int>& out) {
        // Cleared first, so a recording object that is read into again does not keep an earlier
        // value.
        out.reset();
        const nlohmann::json* m = member(key);
        if (!m) return true;
        int value = 0;
        if (!ReadInt(*m, value)) return false;
        out = value;
        return true;
    };
    if (!textAt("scene", scene) || !textAt("mode", mode) || !textAt("script", script))
        return bad("\"scene\", \"mode\" and \"script\" must be text");
    if (!flag("autopilot", autopilot) || !flag("end_after_level", endAfterLevel))
        return bad("\"autopilot\" and \"end_after_level\" must be true or false");
    if (!optionalInt("level", level) || !optionalInt("train", train) || !optionalInt("frame_limit", frameLimit))
        return bad("\"level\", \"train\" and \"frame_limit\" must be integers");
    // Zero is allowed; only negative limits are refused.
    if (frameLimit && *frameLimit < 0) return bad("a negative frame limit");
    // Recordings made before the seed was kept ran on the generator's fixed default.
    seed = Random::kDefaultSeed;
    if (const nlohmann::json* stored = member("seed")) {
        int value = 0;
        if (!ReadInt(*stored, value) || value < 0) return bad("\"seed\" must be a whole number from 0");
        seed = static_cast<uint32_t>(value);
    }
    // The key must be present: null says there was no store, while a missing key is an error.
    const nlohmann::json* storedPrefs = member("prefs");
    if (!storedPrefs || !(storedPrefs->is_object() || storedPrefs->is_null()))
        return bad("\"prefs\" must be an object or null");
    prefs = *storedPrefs;
    const nlohmann::json* list = member("frames");
    if (!list || !list->is_array()) return bad("no \"frames\" list");
    frames.clear();
    for (const auto& f : *list) {
        // Frames are numbered from 0 in messages: the count kept so far is the index of the one
        // being read.
        const std::string at = "frame " + std::to_string(frames.size());
        RecordedFrame frame;
        if (!f.is_array() || f.size() < 3 || !ReadFloat(f[0], frame.dt) || !ReadInt(f[1], frame.width) ||
            !ReadInt(f[2], frame.height))
            return bad(at + " is not [time, width, height, events...]");
        // Tested after narrowing to float, so a tiny time such as 1e-50 has become 0 and is
        // refused. Exactly 1 second passes.
        if (frame.dt <= 0 || frame.dt > 1) return bad(at + " has a frame time outside (0, 1]");
        for (size_t i = 3; i < f.size(); ++i) {
            const auto& e = f[i];
            if (!e.is_array() || e.size() != 6 || !e[0].is_string())
                return bad(at + ": an event is not [kind, code, x, y, dx, dy]");
            const std::string& kind = e[0].get_ref<const std::string&>();
            // The position found is the enum value: "up" stops at 3, which is RecordedEvent::Up,
            // and 6 means no match.
            int k = 0;
            while (k < 6 && kind != kKinds[k]) ++k;
            if (k == 6) return bad("unknown event \"" + kind + "\"");
            RecordedEvent ev{static_cast<RecordedEvent::Kind>(k)};
            if (!ReadInt(e[1], ev.code) || !ReadFloat(e[2], ev.x) || !ReadFloat(e[3], ev.y) ||
                !ReadFloat(e[4], ev.dx) || !ReadFloat(e[5], ev.dy))
                return bad(at + ": an event value is not a finite number");
            // Feed casts this code to KeyCode, so it must lie above 0 and below Count.
            if (ev.kind == RecordedEvent::Key && (ev.code <= 0 || ev.code >= static_cast<int>(KeyCode::Count)))
                return bad("key " + std::to_string(ev.code) + " out of range");
            frame.events.push_back(ev);
        }
        frames.push_back(std::move(frame));
    }
    return true;
}
