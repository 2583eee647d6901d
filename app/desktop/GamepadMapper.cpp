#include "app/desktop/GamepadMapper.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "app/play/InputFeed.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"

namespace {
// Half way: a trigger pulled or a stick pushed, and not a worn stick's drift.
constexpr int kAxisThreshold = 16384;
constexpr Uint16 kRumbleStrength = 0xC000;
constexpr Uint32 kRumbleMs = 300;
}  // namespace

GamepadMapper::GamepadMapper(InputFeed& feed) : feed_(feed) {}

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
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::C;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::H;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::A;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::D;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_START:
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

void GamepadMapper::Hold(KeyCode key, int source, bool on) {
    bool* held = key == KeyCode::W ? up_ : down_;
    bool before = held[0] || held[1];
    held[source] = on;
    bool after = held[0] || held[1];
    if (after != before) feed_.Key(key, after);
}

void GamepadMapper::Axis(int axis, int value) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            Hold(KeyCode::W, 0, value > kAxisThreshold);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            Hold(KeyCode::S, 0, value > kAxisThreshold);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:  // up is negative
            Hold(KeyCode::W, 1, value < -kAxisThreshold);
            Hold(KeyCode::S, 1, value > kAxisThreshold);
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
                for (int s = 0; s < 2; ++s) Hold(KeyCode::W, s, false), Hold(KeyCode::S, s, false);
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            feed_.Key(KeyFor(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

void GamepadMapper::Rumble() {
    for (SDL_GameController* pad : pads_) SDL_GameControllerRumble(pad, kRumbleStrength, kRumbleStrength, kRumbleMs);
}
