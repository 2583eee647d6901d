#include "app/play/InputFeed.h"

#include "app/play/InputRecording.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/sdk/AdStage.h"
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

// Takes the last root canvas as the reference, or hands the point back unchanged when there is
// none.
Vector2 CanvasPointFor(Vector2 screen) {
    auto canvases = Canvas::RootCanvases();
    return canvases.empty() ? screen : canvases.back()->ScreenToCanvas(screen);
}
}  // namespace

Selectable* InputFeed::pressed() const { return pressed_.get(); }

// Reacts to the change from free to blocked: the first call under an ad drops what is held, later
// ones just report it.
bool InputFeed::Blocked() {
    bool blocked = AdStage::Blocking();
    if (blocked && !blocked_) LostFocus();  // a held brake or throttle key lets go under the ad
    blocked_ = blocked;
    return blocked;
}

void InputFeed::Key(KeyCode key, bool down) {
    if (key == KeyCode::None) return;
    if (recording_) recording_->Add({RecordedEvent::Key, static_cast<int>(key), down ? 1.0f : 0.0f});
    if (Blocked()) {
        // Back keys work the ad's close (or skip) button once it shows, as a phone's back button does.
        if (down && (key == KeyCode::Escape || key == KeyCode::Backspace) && AdStage::Closable()) AdStage::Close();
        return;
    }
    Input::SetKey(key, down);
}

void InputFeed::PointerDown(int button, Vector2 screen) {
    if (recording_) recording_->Add({RecordedEvent::Down, button, screen.x, screen.y});
    Input::SetMousePosition(screen);
    // Under an ad only its own buttons (on the topmost canvas, covering the window) take presses.
    if (!Blocked()) Input::SetMouseButton(button, true);
    // Other buttons reach the input state but not the UI.
    if (button != 0) return;
    if (Selectable* hit = UIRaycaster::HitScreen(screen)) {
        // A control that refuses the press is not held, yet it still stops the press from reaching
        // a scroll view behind it.
        if (hit->Press()) {
            pressed_ = hit;
            if (auto* kit = hit->GetComponent<VehicleUIButton>()) kit->Press();
            if (auto* slider = dynamic_cast<Slider*>(hit)) slider->SetValueFromPoint(ToCanvas(slider, screen));
        }
        return;
    }
    dragging_ = UIRaycaster::HitScrollRect(CanvasPointFor(screen));
}

void InputFeed::PointerMove(Vector2 screen, Vector2 delta) {
    if (recording_) recording_->Add({RecordedEvent::Move, 0, screen.x, screen.y, delta.x, delta.y});
    Input::SetMousePosition(screen);
    Input::AddAxisDelta("Mouse X", delta.x * kMouseAxisPerPixel);
    Input::AddAxisDelta("Mouse Y", delta.y * kMouseAxisPerPixel);
    if (auto* slider = dynamic_cast<Slider*>(pressed_.get()); slider && slider->isPressed())
        slider->SetValueFromPoint(ToCanvas(slider, screen));
    if (ScrollRect* scroll = dragging_.get()) {
        auto canvases = Canvas::RootCanvases();
        float s = canvases.empty() ? 1.0f : canvases.back()->scaleFactor();
        // Pixels become canvas units: 30 pixels at scale 1.5 scroll by 20. The check keeps a zero
        // scale out of the division.
        if (s > 0) scroll->ScrollBy(delta / s);
    }
}

void InputFeed::PointerUp(int button, Vector2 screen) {
    if (recording_) recording_->Add({RecordedEvent::Up, button, screen.x, screen.y});
    Input::SetMousePosition(screen);
    Input::SetMouseButton(button, false);
    if (button != 0) return;
    dragging_ = nullptr;
    // pressed_ is emptied before Release and Click run, so nothing they start finds the old
    // control still held.
    Selectable* held = pressed_.get();
    pressed_ = nullptr;
    if (!held) return;
    // Read before Release, since the click below depends on the press having lasted until now.
    bool wasPressed = held->isPressed();
    held->Release();
    if (auto* kit = held->GetComponent<VehicleUIButton>()) kit->Release();
    // A release over the button that was pressed is a click.
    if (auto* b = dynamic_cast<Button*>(held); b && wasPressed && UIRaycaster::HitScreen(screen) == b) b->Click();
}

void InputFeed::Wheel(float notches, Vector2 screen) {
    if (recording_) recording_->Add({RecordedEvent::Wheel, 0, screen.x, screen.y, notches});
    Input::AddAxisDelta("Mouse ScrollWheel", notches * kWheelAxisPerNotch);
    // A list that only scrolls sideways (the level tiles) takes the wheel sideways: down is onward.
    if (ScrollRect* scroll = UIRaycaster::HitScrollRect(CanvasPointFor(screen)))
        scroll->ScrollBy(scroll->vertical || !scroll->horizontal ? Vector2{0, -notches * kWheelScrollUnits}
                                                                 : Vector2{notches * kWheelScrollUnits, 0});
}

void InputFeed::LostFocus() {
    if (recording_) recording_->Add({RecordedEvent::Focus});
    dragging_ = nullptr;
    if (Selectable* held = pressed_.get()) {
        held->Release();
        if (auto* kit = held->GetComponent<VehicleUIButton>()) kit->Release();
    }
    pressed_ = nullptr;
    Input::ReleaseAll();
}
