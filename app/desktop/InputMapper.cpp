#include "app/desktop/InputMapper.h"

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIRaycaster.h"

namespace {
// Axis units per pixel of mouse motion and per wheel notch, as the usual engine defaults.
constexpr float kMouseAxisPerPixel = 0.1f;
constexpr float kWheelAxisPerNotch = 0.1f;
constexpr float kWheelScrollUnits = 40.0f;

Vector2 ToCanvas(const Component* c, Vector2 screen) {
    auto* rt = c->GetComponent<RectTransform>();
    Canvas* canvas = rt ? rt->canvas() : nullptr;
    return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

Vector2 CanvasPointFor(Vector2 screen) {
    auto canvases = Canvas::RootCanvases();
    return canvases.empty() ? screen : canvases.back()->ScreenToCanvas(screen);
}
}  // namespace

Selectable* InputMapper::pressed() const { return pressed_.get(); }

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

void InputMapper::PointerDown(int button, Vector2 screen) {
    Input::SetMousePosition(screen);
    Input::SetMouseButton(button, true);
    if (button != 0) return;
    if (Selectable* hit = UIRaycaster::HitScreen(screen)) {
        if (hit->Press()) {
            pressed_ = hit;
            if (auto* kit = hit->GetComponent<VehicleUIButton>()) kit->Press();
            if (auto* slider = dynamic_cast<Slider*>(hit)) slider->SetValueFromPoint(ToCanvas(slider, screen));
        }
        return;
    }
    dragging_ = UIRaycaster::HitScrollRect(CanvasPointFor(screen));
}

void InputMapper::PointerMove(Vector2 screen, Vector2 delta) {
    Input::SetMousePosition(screen);
    Input::AddAxisDelta("Mouse X", delta.x * kMouseAxisPerPixel);
    Input::AddAxisDelta("Mouse Y", delta.y * kMouseAxisPerPixel);
    if (auto* slider = dynamic_cast<Slider*>(pressed_.get()); slider && slider->isPressed())
        slider->SetValueFromPoint(ToCanvas(slider, screen));
    if (ScrollRect* scroll = dragging_.get()) {
        auto canvases = Canvas::RootCanvases();
        float s = canvases.empty() ? 1.0f : canvases.back()->scaleFactor();
        if (s > 0) scroll->ScrollBy(delta / s);
    }
}

void InputMapper::PointerUp(int button, Vector2 screen) {
    Input::SetMousePosition(screen);
    Input::SetMouseButton(button, false);
    if (button != 0) return;
    dragging_ = nullptr;
    Selectable* held = pressed_.get();
    pressed_ = nullptr;
    if (!held) return;
    bool wasPressed = held->isPressed();
    held->Release();
    if (auto* kit = held->GetComponent<VehicleUIButton>()) kit->Release();
    // A release over the button that was pressed is a click.
    if (auto* b = dynamic_cast<Button*>(held); b && wasPressed && UIRaycaster::HitScreen(screen) == b) b->Click();
}

void InputMapper::Wheel(float notches, Vector2 screen) {
    Input::AddAxisDelta("Mouse ScrollWheel", notches * kWheelAxisPerNotch);
    if (ScrollRect* scroll = UIRaycaster::HitScrollRect(CanvasPointFor(screen)))
        scroll->ScrollBy({0, -notches * kWheelScrollUnits});
}

void InputMapper::LostFocus() {
    dragging_ = nullptr;
    if (Selectable* held = pressed_.get()) {
        held->Release();
        if (auto* kit = held->GetComponent<VehicleUIButton>()) kit->Release();
    }
    pressed_ = nullptr;
    Input::ReleaseAll();
}

void InputMapper::Handle(const SDL_Event& e, int h, float sx, float sy) {
    auto screen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(h) - static_cast<float>(y) * sy};
    };
    auto button = [](Uint8 b) {
        return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) break;
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) Input::SetKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (int b = button(e.button.button); b >= 0) PointerDown(b, screen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (int b = button(e.button.button); b >= 0) PointerUp(b, screen(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            PointerMove(screen(e.motion.x, e.motion.y),
                        {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sy});
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            float notches = e.wheel.preciseY != 0.0f ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Wheel(notches, screen(mx, my));
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LostFocus();
            break;
        default:
            break;
    }
}
