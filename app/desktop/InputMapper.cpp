/*
 * Translates SDL events into the calls of an InputFeed: keys become KeyCodes, and mouse positions
 * become render pixels with y counted from the bottom. Handle does the conversion and the small
 * forwarding methods pass the result on. Focus changes also pause and resume the application, and
 * a key press switches the hints away from the gamepad.
 */
#include "app/desktop/InputMapper.h"

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/input/KeyBindings.h"

// Without a feed the mapper uses its own, so feed_ is never null. A feed passed in has to outlive
// the mapper.
InputMapper::InputMapper(InputFeed* feed) : feed_(feed ? feed : &own_) {}

Selectable* InputMapper::pressed() const { return feed_->pressed(); }

// Letters, digits and function keys map by their distance from the first of the range: SDLK_c is
// SDLK_a + 2, so it gives KeyCode::A + 2. This needs KeyCode to keep each of those ranges
// contiguous and in the same order. Keys without a counterpart give None.
KeyCode InputMapper::MapKey(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            return KeyCode::None;
    }
}

// Positions here are already in bottom-up pixels; raw SDL coordinates must go through Handle.
void InputMapper::PointerDown(int button, Vector2 screen) { feed_->PointerDown(button, screen); }
void InputMapper::PointerMove(Vector2 screen, Vector2 delta) { feed_->PointerMove(screen, delta); }
void InputMapper::PointerUp(int button, Vector2 screen) { feed_->PointerUp(button, screen); }
void InputMapper::Wheel(float notches, Vector2 screen) { feed_->Wheel(notches, screen); }
void InputMapper::LostFocus() { feed_->LostFocus(); }

void InputMapper::Handle(const SDL_Event& e, int h, float sx, float sy) {
    // SDL reports window units from the top. sx and sy scale them to pixels and h, the height in
    // pixels, flips y: with h 1440 and sy 2, y 100 becomes 1440 - 200 = 1240.
    auto screen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(h) - static_cast<float>(y) * sy};
    };
    auto button = [](Uint8 b) {
        // Buttons other than these three give -1 and are dropped by both mouse cases.
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is dropped, so a held key reaches the feed as one press.
            if (e.key.repeat) break;
            // The keyboard in hand: the hints name keys again, even with a pad plugged in.
            if (e.type == SDL_KEYDOWN) KeyBindings::gamepadInUse = false;
            feed_->Key(MapKey(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (int b = button(e.button.button); b >= 0) PointerDown(b, screen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (int b = button(e.button.button); b >= 0) PointerUp(b, screen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            // The movement is a difference, so its y is scaled and negated but not offset by h.
            PointerMove(screen(e.motion.x, e.motion.y),
                        {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            // preciseY keeps the fractions of a notch that smooth wheels and touchpads send; the
            // whole count stands in when it is zero. A flipped direction is negated, so the sign
            // means the same under natural scrolling.
            float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Wheel(notches, screen(mx, my));
            break;
        }
        case SDL_WINDOWEVENT:
            // Leaving and coming back to the window is the game going to the background and back
            // (an app-open ad may greet the return).
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The feed hears of the loss before the application is paused.
                LostFocus();
                Application::SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                Application::SetPaused(false);
            }
            break;
        default:
            break;
    }
}
