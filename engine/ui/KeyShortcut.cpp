#include "engine/ui/KeyShortcut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UINavigation.h"

bool KeyShortcut::Down() const {
    return (key != KeyCode::None && Input::GetKey(key)) || (altKey != KeyCode::None && Input::GetKey(altKey));
}
bool KeyShortcut::WentDown() const {
    return (key != KeyCode::None && Input::GetKeyDown(key)) || (altKey != KeyCode::None && Input::GetKeyDown(altKey));
}
bool KeyShortcut::WentUp() const {
    return (key != KeyCode::None && Input::GetKeyUp(key)) || (altKey != KeyCode::None && Input::GetKeyUp(altKey));
}

void KeyShortcut::Update() {
    switch (mode) {
        case Mode::Click:
            // With a focus shown, Enter is for the focused control.
            if ((key == KeyCode::Return || altKey == KeyCode::Return) && UINavigation::HasFocus()) break;
            if (WentDown())
                if (auto* b = GetComponent<Button>();
                    b && b->IsInteractable() && (!onlyWhenOnTop || UINavigation::IsOnTop(b)))
                    b->Click();
            break;
        case Mode::Hold: {
            auto* b = GetComponent<Button>();
            if (!b) break;
            if (!holding_ && WentDown() && b->Press()) holding_ = true;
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
