/*
 * Puts a KeyShortcut beside a Button or Slider on one object, sets keys through the static Input
 * and steps frames to see what reaches the control. Click mode fires once per key press, Hold mode
 * mirrors the key as pointer-down and pointer-up, and SliderUp moves the value for as long as its
 * key is down.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Slider.h"
#include "tests/support/Harness.h"

namespace {
template <class Control>
std::pair<Control*, KeyShortcut*> Make(KeyShortcut::Mode mode, KeyCode key, KeyCode alt = KeyCode::None) {
    GameObject* go = GameObject::Create("control");
    auto* c = go->AddComponent<Control>();
    auto* k = go->AddComponent<KeyShortcut>();
    k->key = key;
    k->altKey = alt;
    k->mode = mode;
    return {c, k};
}
}  // namespace

TEST(KeyShortcut, ClicksHoldsAndSlides) {
    Harness h;
    auto [horn, hk] = Make<Button>(KeyShortcut::Mode::Click, KeyCode::H);
    auto [brake, bk] = Make<Button>(KeyShortcut::Mode::Hold, KeyCode::Space);
    auto [throttle, tk] = Make<Slider>(KeyShortcut::Mode::SliderUp, KeyCode::W, KeyCode::UpArrow);
    // The expected travel is about 10, which the slider's default maximum of 1 would cut off.
    throttle->SetMaxValue(60);
    int clicks = 0, downs = 0, ups = 0;
    horn->onClick.AddListener([&] { ++clicks; });
    brake->onPointerDown.AddListener([&] { ++downs; });
    brake->onPointerUp.AddListener([&] { ++ups; });

    Input::SetKey(KeyCode::H, true);
    Input::SetKey(KeyCode::Space, true);
    Input::SetKey(KeyCode::UpArrow, true);
    h.Step(30);
    // H stays down for all 30 frames, yet only the first of them counts as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 0);
    // This comes to 10. One frame is worth a third of a unit, so the tolerance forgives one frame
    // more or less, but not two.
    EXPECT_NEAR(throttle->value(), 20.0f * 30 / 60, 0.5f);
    Input::SetKey(KeyCode::Space, false);
    Input::SetKey(KeyCode::UpArrow, false);
    h.Step();
    EXPECT_EQ(ups, 1);
}

TEST(KeyShortcut, HiddenControlsIgnoreKeys) {
    Harness h;
    auto [horn, hk] = Make<Button>(KeyShortcut::Mode::Click, KeyCode::H);
    auto [brake, bk] = Make<Button>(KeyShortcut::Mode::Hold, KeyCode::Space);
    int clicks = 0, ups = 0;
    horn->onClick.AddListener([&] { ++clicks; });
    brake->onPointerUp.AddListener([&] { ++ups; });
    horn->gameObject->SetActive(false);
    Input::SetKey(KeyCode::H, true);
    Input::SetKey(KeyCode::Space, true);
    h.Step();
    EXPECT_EQ(clicks, 0);
    // Hiding a held control lets it go.
    brake->gameObject->SetActive(false);
    // No frame is stepped in between: the pointer-up comes from the deactivation itself, while
    // Space is still down.
    EXPECT_EQ(ups, 1);
    Input::SetKey(KeyCode::H, false);
    Input::SetKey(KeyCode::Space, false);
    h.Step();
}
