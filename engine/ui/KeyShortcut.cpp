/*
 * Polls a shortcut's keys each frame and drives the Button or Slider on the same object. Update
 * takes the keys in force from Keys, so a remapping applies on the next frame, and acts by mode: a
 * click, a press held until release, or a steady slider movement. Clicks also go through a static
 * record of the last used key, shared by every shortcut and by UINavigation.
 */
#include "engine/ui/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UINavigation.h"

KeyBindings::Binding KeyShortcut::Keys() const {
    if (!action.empty() && KeyBindings::Has(action)) return KeyBindings::Get(action);
    return {key, altKey};
}
bool KeyShortcut::Down() const {
    auto [k, alt] = Keys();
    return (k != KeyCode::None && Input::GetKey(k)) || (alt != KeyCode::None && Input::GetKey(alt));
}
bool KeyShortcut::WentDown() const {
    auto [k, alt] = Keys();
    return (k != KeyCode::None && Input::GetKeyDown(k)) || (alt != KeyCode::None && Input::GetKeyDown(alt));
}
bool KeyShortcut::WentUp() const {
    auto [k, alt] = Keys();
    return (k != KeyCode::None && Input::GetKeyUp(k)) || (alt != KeyCode::None && Input::GetKeyUp(alt));
}

void KeyShortcut::Use(KeyCode key) {
    usedKey_ = key;
    usedFrame_ = Time::frameCount;
}

// The mark lapses by itself once the frame count moves on, so nothing has to reset it. Just the
// latest key is remembered.
bool KeyShortcut::Used(KeyCode key) {
    return key != KeyCode::None && usedKey_ == key && usedFrame_ == Time::frameCount;
}

void KeyShortcut::Update() {
    switch (mode) {
        case Mode::Click:
            // With a focus shown, Enter is for the focused control.
            if (auto [k, alt] = Keys(); (k == KeyCode::Return || alt == KeyCode::Return) && UINavigation::HasFocus())
                break;
            if (WentDown())
                if (auto* b = GetComponent<Button>();
                    b && b->IsInteractable() && (!onlyWhenOnTop || UINavigation::IsOnTop(b))) {
                    auto [k, alt] = Keys();
                    // WentDown was true, so if the first key did not go down this frame, the
                    // alternative did.
                    const KeyCode pressed = k != KeyCode::None && Input::GetKeyDown(k) ? k : alt;
                    if (Used(pressed)) break;
                    // Marked before the click, because the handler may show another control that
                    // checks the same key this frame.
                    Use(pressed);
                    b->Click();
                }
            break;
        case Mode::Hold: {
            auto* b = GetComponent<Button>();
            if (!b) break;
            // A refused Press leaves holding_ false, and a key already down does not try again: it
            // takes a new key press.
            if (!holding_ && WentDown() && b->Press()) holding_ = true;
            // Letting go of either key ends the hold. The Down test also ends it when no release
            // is seen, as when the binding changes mid-hold.
            if (holding_ && (WentUp() || !Down())) {
                holding_ = false;
                b->Release();
            }
            break;
        }
        case Mode::SliderUp:
        case Mode::SliderDown:
            if (Down())
                if (auto* s = GetComponent<Slider>(); s && s->IsInteractable()) {
                    // At rate 20 and a frame of 0.05 s the step is 1 unit. Unscaled time keeps
                    // this speed whatever the game's time scale.
                    float step = rate * Time::unscaledDeltaTime * (mode == Mode::SliderUp ? 1.0f : -1.0f);
                    s->SetValue(s->value() + step);
                }
            break;
    }
}

void KeyShortcut::OnDisable() {
    // A hold let go of when its control hides (the button itself releases too).
    holding_ = false;
}
