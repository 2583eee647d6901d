#include "app/desktop/GamepadMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/play/InputFeed.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/sdk/AdStage.h"

namespace {
// Half way: a trigger pulled or a stick pushed, and not a worn stick's drift.
constexpr int kAxisThreshold = 16384;
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 300;
}  // namespace

namespace {
// What each button works: a cab action (sent as the action's key bound now, so a remapped key
// moves the pad with it) or a plain key for the screens (A answers, the d-pad navigates).
struct PadButton {
    int button;
    const char* action;  // nullptr: a plain key
    KeyCode key;         // the key when the action has no binding
    const char* name;    // the hints' word for it
};
constexpr PadButton kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, nullptr, KeyCode::Return, "A"},
    {SDL_CONTROLLER_BUTTON_B, "brake", KeyCode::Space, "B"},
    {SDL_CONTROLLER_BUTTON_X, "camera", KeyCode::C, "X"},
    {SDL_CONTROLLER_BUTTON_Y, "horn", KeyCode::H, "Y"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "left", KeyCode::A, "LB"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "right", KeyCode::D, "RB"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, nullptr, KeyCode::LeftArrow, "Left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, nullptr, KeyCode::RightArrow, "Right"},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, nullptr, KeyCode::UpArrow, "Up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, nullptr, KeyCode::DownArrow, "Down"},
    {SDL_CONTROLLER_BUTTON_START, "pause", KeyCode::Escape, "Start"},
    {SDL_CONTROLLER_BUTTON_BACK, "pause", KeyCode::Escape, "Start"},
};

KeyCode Bound(const char* action, KeyCode fallback) {
    if (!action || !KeyBindings::Has(action)) return fallback;
    KeyCode k = KeyBindings::Get(action).key;
    return k == KeyCode::None ? fallback : k;
}
}  // namespace

GamepadMapper::GamepadMapper(InputFeed& feed) : feed_(feed) {
    for (const PadButton& b : kButtons)
        if (b.action) KeyBindings::SetPadName(b.action, b.name);
    KeyBindings::SetPadName("throttle_up", "Right trigger");
    KeyBindings::SetPadName("throttle_down", "Left trigger");
}

GamepadMapper::~GamepadMapper() {
    Handheld::vibrate = nullptr;
    KeyBindings::gamepadInUse = false;
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (opened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadMapper::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("Gamepad: no controller support (") + SDL_GetError() + ")");
        return;
    }
    opened_ = true;
    // Pads present at start arrive as added events too; opening them there keeps one path.
    Handheld::vibrate = [this] { Rumble(); };
}

KeyCode GamepadMapper::KeyFor(int b) {
    for (const PadButton& p : kButtons)
        if (p.button == b) return Bound(p.action, p.key);
    return KeyCode::None;
}

void GamepadMapper::Button(int button, bool down) {
    if (button < 0 || button >= kMaxButtons) return;
    // The release goes to the key the press went to, even if the binding changed in between.
    KeyCode key = down ? KeyFor(button) : sent_[button];
    // Over an ad, B is the pad's back button: it closes the ad rather than braking the train.
    if (down && button == SDL_CONTROLLER_BUTTON_B && AdStage::FullScreenShowing()) key = KeyCode::Escape;
    sent_[button] = down ? key : KeyCode::None;
    feed_.Key(key, down);
}

void GamepadMapper::Hold(bool up, int source, bool on) {
    bool* held = up ? up_ : down_;
    KeyCode& sent = up ? sentUp_ : sentDown_;
    bool before = held[0] || held[1];
    held[source] = on;
    bool after = held[0] || held[1];
    if (after == before) return;
    if (after) sent = Bound(up ? "throttle_up" : "throttle_down", up ? KeyCode::W : KeyCode::S);
    feed_.Key(sent, after);
}

void GamepadMapper::Axis(int axis, int value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Hold(true, 0, value > kAxisThreshold);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            Hold(false, 0, value > kAxisThreshold);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // up is negative
            Hold(true, 1, value < -kAxisThreshold);
            Hold(false, 1, value > kAxisThreshold);
            break;
        default:
            break;
    }
}

void GamepadMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                bool known = std::any_of(pads_.begin(), pads_.end(), [&](SDL_GameController* p) {
                    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == id;
                });
                if (known) {
                    SDL_GameControllerClose(pad);  // opened twice: SDL counts the references
                    break;
                }
                pads_.push_back(pad);
                KeyBindings::gamepadInUse = true;
                const char* name = SDL_GameControllerName(pad);
                Debug::Log(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (size_t i = 0; i < pads_.size(); ++i) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pads_[i])) != e.cdevice.which) continue;
                SDL_GameControllerClose(pads_[i]);
                pads_.erase(pads_.begin() + static_cast<long>(i));
                Debug::Log("Gamepad disconnected");
                KeyBindings::gamepadInUse = !pads_.empty();
                // Nothing stays held by a pad that is gone.
                for (int s = 0; s < 2; ++s) Hold(true, s, false), Hold(false, s, false);
                for (int b = 0; b < kMaxButtons; ++b)
                    if (sent_[b] != KeyCode::None) Button(b, false);
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The pad in hand: the hints name its buttons (a key pressed names keys again).
            if (e.type == SDL_CONTROLLERBUTTONDOWN) KeyBindings::gamepadInUse = true;
            Button(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (std::abs(e.caxis.value) > kAxisThreshold) KeyBindings::gamepadInUse = true;
            Axis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void GamepadMapper::Rumble() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
}
