/*
 * Checks how SDL keyboard, mouse and wheel events become engine input and HUD control state. Each
 * test builds events by hand and passes them to the mapper with a window height of 720, which
 * turns SDL's top-down y into the canvas's bottom-up y. Key and axis state is read from Input
 * after a harness step, whereas presses, releases and drags on the HUD show on the controls as
 * soon as the event is handled.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/InputMapper.h"
#include "app/desktop/RenderTestScene.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "tests/support/Harness.h"

namespace {
// Gives each test a fresh HUD and mapper over reset input state, so held keys and pressed controls
// don't carry over from one test to the next.
class InputMapperTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // At this size canvas and window units match one to one, so the tests convert a point by
        // flipping y alone. The height has to agree with the 720 passed to Handle.
        Screen::width = 1280;
        Screen::height = 720;
        hud = RenderTestScene::BuildHud();
    }
    void TearDown() override { Input::Reset(); }
    // SDL events as a window at 1280 x 720 sends them (top-left origin).
    void Key(SDL_Keycode k, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = k;
        map.Handle(e, 720);
    }
    // The relative motion counts for motion events only; any other type is sent as a left button
    // event at x, y.
    void Mouse(Uint32 type, int x, int y, int xrel = 0, int yrel = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.xrel = xrel;
            e.motion.yrel = yrel;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        map.Handle(e, 720);
    }
    // Declared first, so it is constructed before the mapper and the HUD and destroyed after them.
    Harness h;
    InputMapper map;
    RenderTestScene::Hud hud;
};
}  // namespace

TEST_F(InputMapperTest, KeysReachTheInputModel) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    } cases[] = {{SDLK_w, KeyCode::W},         {SDLK_UP, KeyCode::UpArrow},
                 {SDLK_SPACE, KeyCode::Space}, {SDLK_ESCAPE, KeyCode::Escape},
                 {SDLK_h, KeyCode::H},         {SDLK_1, KeyCode::Alpha1},
                 {SDLK_F11, KeyCode::F11},     {SDLK_LSHIFT, KeyCode::LeftShift}};
    for (const Case& c : cases) {
        Key(c.sdl, true);
        // The edge queries are per frame: the press shows after this step, and the release needs a
        // step of its own.
        h.Step();
        EXPECT_TRUE(Input::GetKeyDown(c.key)) << KeyCodeName(c.key);
        EXPECT_TRUE(Input::GetKey(c.key)) << KeyCodeName(c.key);
        Key(c.sdl, false);
        h.Step();
        EXPECT_TRUE(Input::GetKeyUp(c.key)) << KeyCodeName(c.key);
        EXPECT_FALSE(Input::GetKey(c.key)) << KeyCodeName(c.key);
    }
    EXPECT_EQ(InputMapper::MapKey(SDLK_CAPSLOCK), KeyCode::None);
    // A key pressed puts the keyboard in hand again: the hints name keys, not a pad's buttons.
    KeyBindings::gamepadInUse = true;
    Key(SDLK_w, true);
    EXPECT_FALSE(KeyBindings::gamepadInUse);
    Key(SDLK_w, false);
}

TEST_F(InputMapperTest, ButtonIsHeldWhilePressedAndClicksOnReleaseOverIt) {
    // The listeners hold these counters by reference, so no pointer event may reach the brake once
    // the test body has ended.
    int downs = 0, ups = 0, clicks = 0;
    hud.brake->onPointerDown.AddListener([&] { ++downs; });
    hud.brake->onPointerUp.AddListener([&] { ++ups; });
    hud.brake->onClick.AddListener([&] { ++clicks; });
    // The vehicle kit's flag on the same control follows the pointer too.
    auto* kit = hud.brake->gameObject->AddComponent<VehicleUIButton>();
    // The brake sits at canvas (1040, 110): window (1040, 610).
    Mouse(SDL_MOUSEBUTTONDOWN, 1040, 610);
    EXPECT_TRUE(hud.brake->isPressed());
    EXPECT_TRUE(kit->pressing);
    EXPECT_EQ(downs, 1);
    h.Step(5);
    EXPECT_TRUE(hud.brake->isPressed());  // held
    EXPECT_TRUE(Input::GetMouseButton(0));
    Mouse(SDL_MOUSEBUTTONUP, 1040, 610);
    EXPECT_FALSE(hud.brake->isPressed());
    EXPECT_FALSE(kit->pressing);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(clicks, 1);

    // Pressed, then dragged off before the release: let go, but no click.
    Mouse(SDL_MOUSEBUTTONDOWN, 1040, 610);
    // Window (600, 300) is canvas (600, 420), well off the brake. The release still goes to the
    // control that took the press, so ups rises to 2 while clicks stays at 1.
    Mouse(SDL_MOUSEMOTION, 600, 300, -440, -310);
    Mouse(SDL_MOUSEBUTTONUP, 600, 300);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1);

    // A lost focus lets go of a held button.
    Mouse(SDL_MOUSEBUTTONDOWN, 1040, 610);
    // No button-up event is sent here, so the third pointer-up comes from LostFocus itself.
    map.LostFocus();
    EXPECT_FALSE(hud.brake->isPressed());
    EXPECT_FALSE(kit->pressing);
    EXPECT_EQ(ups, 3);
}

TEST_F(InputMapperTest, SliderFollowsTheDrag) {
    // The throttle runs bottom to top over canvas y 110..450 at x 1180.
    Mouse(SDL_MOUSEBUTTONDOWN, 1180, 720 - 280);
    EXPECT_NEAR(hud.throttle->value(), 50, 1);
    Mouse(SDL_MOUSEMOTION, 1180, 720 - 416, 0, -136);
    EXPECT_NEAR(hud.throttle->value(), 90, 1);
    Mouse(SDL_MOUSEMOTION, 1250, 10, 70, -294);  // past the end: clamped
    EXPECT_FLOAT_EQ(hud.throttle->value(), 100);
    Mouse(SDL_MOUSEBUTTONUP, 1250, 10);
    Mouse(SDL_MOUSEMOTION, 1180, 720 - 280, -70, 294);  // no longer held: no change
    EXPECT_FLOAT_EQ(hud.throttle->value(), 100);
}

TEST_F(InputMapperTest, MotionAndWheelFeedTheAxes) {
    // Ten pixels right read as 1.0 and twenty up as 2.0, a tenth per pixel with y negated; one
    // wheel notch reads as 0.1.
    Mouse(SDL_MOUSEMOTION, 100, 100, 10, -20);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    map.Handle(wheel, 720);
    h.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);  // screen up is positive
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 620);
    // A step without new motion brings the axis back to zero, since it holds one frame's movement
    // and not a position.
    h.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputMapperTest, HiddenOrDisabledControlsTakeNoPress) {
    hud.brake->gameObject->SetActive(false);
    Mouse(SDL_MOUSEBUTTONDOWN, 1040, 610);
    EXPECT_EQ(map.pressed(), nullptr);
    Mouse(SDL_MOUSEBUTTONUP, 1040, 610);
    // Shown again so that the second half depends on interactable alone.
    hud.brake->gameObject->SetActive(true);
    hud.brake->interactable = false;
    Mouse(SDL_MOUSEBUTTONDOWN, 1040, 610);
    EXPECT_FALSE(hud.brake->isPressed());
    Mouse(SDL_MOUSEBUTTONUP, 1040, 610);
}
