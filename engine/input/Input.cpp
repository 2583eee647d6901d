/*
 * Collects raw input as it arrives and publishes it to the game once a frame. The feeding calls
 * write to the raw and pending fields of one shared state, BeginFrame moves those into the
 * snapshot fields, and the getters read the snapshot, so answers don't change in the middle of a
 * frame. Keys and pointer buttons share one slot numbering, which lets the same queue and arrays
 * serve both.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;
constexpr int kSlots = kKeys + kButtons;  // keys, then pointer buttons
// A backend that feeds without frames (a stalled game) must not grow the queue forever.
constexpr size_t kMaxPending = 1024;

struct Transition {
    int slot;
    bool down;
};

// Fields named raw or pending belong to the feeding side; the others, apart from warnedAxes, are
// what the game reads.
struct State {
    std::array<bool, kSlots> raw{};  // the latest fed state
    std::array<bool, kSlots> held{};
    std::array<bool, kSlots> wentDown{};
    std::array<bool, kSlots> wentUp{};
    std::vector<Transition> pending;
    Vector2 rawMouse;
    Vector2 mouse;
    // std::less<> allows lookup by string_view without building a string for each read.
    std::map<std::string, float, std::less<>> pendingAxes;
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> warnedAxes;
    int rawTouches = 0;
    int touches = 0;
};

State& S() {
    static State s;
    return s;
}

class InputSystem : public EngineSystem {
public:
    void BeginFrame() override { Input::BeginFrame(); }
    void Reset() override { Input::Reset(); }
};

// Also guards the array index: a key outside the enum's range reads false and is ignored when fed.
bool Valid(KeyCode key) { return key > KeyCode::None && key < KeyCode::Count; }

void Feed(int slot, bool down) {
    State& s = S();
    // Repeated reports of the same state, such as keyboard auto-repeat, add no transition.
    if (s.raw[slot] == down) return;
    // Must come before raw changes. A dropped transition then leaves raw equal to the last queued
    // state, so a later report of the same change is still accepted.
    if (s.pending.size() >= kMaxPending) return;
    s.raw[slot] = down;
    s.pending.push_back({slot, down});
}

bool IsKnownAxis(std::string_view name) {
    return name == "Mouse X" || name == "Mouse Y" || name == "Mouse ScrollWheel" || name == "Horizontal" ||
           name == "Vertical";
}

float KeyAxis(KeyCode negA, KeyCode negB, KeyCode posA, KeyCode posB) {
    float v = 0.0f;
    // Opposite directions held together cancel to 0, while both keys of one direction still give
    // 1, not 2.
    if (Input::GetKey(negA) || Input::GetKey(negB)) v -= 1.0f;
    if (Input::GetKey(posA) || Input::GetKey(posB)) v += 1.0f;
    return v;
}
}  // namespace

bool Input::GetKey(KeyCode key) { return Valid(key) && S().held[static_cast<int>(key)]; }
bool Input::GetKeyDown(KeyCode key) { return Valid(key) && S().wentDown[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) { return Valid(key) && S().wentUp[static_cast<int>(key)]; }

bool Input::anyKey() {
    // Slot 0 belongs to KeyCode::None and is skipped. The range runs on past the keys, so pointer
    // buttons count too.
    for (int i = 1; i < kSlots; ++i)
        if (S().held[i]) return true;
    return false;
}

bool Input::anyKeyDown() {
    for (int i = 1; i < kSlots; ++i)
        if (S().wentDown[i]) return true;
    return false;
}

bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[kKeys + b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().wentDown[kKeys + b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().wentUp[kKeys + b]; }

Vector3 Input::mousePosition() { return {S().mouse.x, S().mouse.y, 0.0f}; }

float Input::GetAxis(std::string_view name) {
    State& s = S();
    if (name == "Horizontal") return KeyAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
    if (name == "Vertical") return KeyAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    if (auto it = s.axes.find(name); it != s.axes.end()) return it->second;
    // Warns once per name until Reset. A custom axis that has been fed but awaits the next
    // snapshot is not reported as unknown.
    if (!IsKnownAxis(name) && !s.pendingAxes.contains(name) && !s.warnedAxes.contains(name)) {
        s.warnedAxes.emplace(name);
        Debug::LogWarning("Input: unknown axis \"" + std::string(name) + "\" reads 0");
    }
    return 0.0f;
}

int Input::touchCount() { return S().touches; }

void Input::SetKey(KeyCode key, bool down) {
    Install();
    if (Valid(key)) Feed(static_cast<int>(key), down);
}

void Input::SetMouseButton(int button, bool down) {
    Install();
    if (button >= 0 && button < kButtons) Feed(kKeys + button, down);
}

void Input::SetMousePosition(Vector2 p) {
    Install();
    if (std::isfinite(p.x) && std::isfinite(p.y)) S().rawMouse = p;
}

void Input::AddAxisDelta(std::string_view name, float delta) {
    Install();
    if (!std::isfinite(delta)) return;
    State& s = S();
    auto it = s.pendingAxes.find(name);
    if (it == s.pendingAxes.end()) it = s.pendingAxes.emplace(std::string(name), 0.0f).first;
    // Deltas add up until the next frame: feeding 3 and then -1 reads as 2.
    it->second += delta;
}

void Input::SetTouchCount(int count) {
    Install();
    S().rawTouches = count < 0 ? 0 : count;
}

void Input::ReleaseAll() {
    // Goes through the queue, so the game sees an ordinary key-up at the next snapshot, and slots
    // already up add nothing.
    for (int i = 1; i < kSlots; ++i) Feed(i, false);
}

void Input::Install() {
    static InputSystem system;
    Engine::AddSystem(&system);
}

void Input::BeginFrame() {
    State& s = S();
    s.wentDown.fill(false);
    s.wentUp.fill(false);
    // One transition per slot per frame; later ones wait for the next frame.
    std::array<bool, kSlots> changed{};
    std::vector<Transition> later;
    for (const Transition& t : s.pending) {
        // Down, up, down on one slot between two frames plays out over three frames in that order.
        // Other slots are not held back by it.
        if (changed[t.slot]) {
            later.push_back(t);
            continue;
        }
        changed[t.slot] = true;
        s.held[t.slot] = t.down;
        (t.down ? s.wentDown : s.wentUp)[t.slot] = true;
    }
    s.pending.swap(later);
    s.mouse = s.rawMouse;
    s.touches = s.rawTouches;
    s.axes.clear();
    // The swap hands over the sums and leaves pendingAxes empty, so a delta is read for one frame
    // only.
    s.axes.swap(s.pendingAxes);
}

void Input::Reset() {
    State& s = S();
    // Clears raw as well, so a key fed as down afterwards counts as a new press.
    s = State{};
}
