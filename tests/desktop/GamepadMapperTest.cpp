// Gamepad events, synthesised as SDL delivers them, work the cab of the shipped scene through the
// input model: triggers and the stick move the throttle, B holds the brake, the shoulders choose
// the arrows, A closes the mission statement, X and Y the camera and horn; a crash rumbles.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/desktop/GamepadMapper.h"
#include "app/play/InputFeed.h"
#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/sdk/AdStage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/screens/UIManagerObject.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
SDL_Event PadButton(SDL_GameControllerButton b, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(b);
    return e;
}
SDL_Event Axis(SDL_GameControllerAxis a, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = static_cast<Uint8>(a);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
bool Up(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
}  // namespace

TEST(Gamepad, ButtonsAndAxesDriveTheCab) {
    Input::Reset();
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    InputFeed feed;
    GamepadMapper pad(feed);
    auto press = [&](SDL_GameControllerButton b) {
        pad.Handle(PadButton(b, true));
        s.h.Step();
        pad.Handle(PadButton(b, false));
        s.h.Step();
    };
    // Through the intro; A answers the mission statement as Enter does.
    auto statement = [] { return UIManagerObject::instance && Up(UIManagerObject::instance->ObjectivePanel); };
    for (int i = 0; i < 600 && !statement(); ++i) s.h.Step();
    ASSERT_TRUE(Up(UIManagerObject::instance->ObjectivePanel));
    press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(Up(UIManagerObject::instance->ObjectivePanel));
    EXPECT_EQ(Time::timeScale, 1.0f);

    GameHandler* cab = GameHandler::Instance;
    Slider* throttle = cab->sliderSpeed.get();
    // The first prompt names the pad's trigger now that the pad is in hand (A was pressed), and
    // the keys while the keyboard is.
    ASSERT_TRUE(Up(cab->hand1));
    auto* hint = cab->hand1->transform->Find("Hint")->gameObject->GetComponent<Text>();
    EXPECT_EQ(hint->text, "Right trigger: move");
    KeyBindings::gamepadInUse = false;
    s.h.Step();
    EXPECT_EQ(hint->text, "W / Up, or drag it up: move");
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    s.h.Step(30);
    EXPECT_NEAR(throttle->value(), 15.0f, 1.0f);
    // The stick pushed up too, then the trigger let go: still held by the stick.
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, -30000));
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    s.h.Step(30);
    EXPECT_NEAR(throttle->value(), 30.0f, 1.5f);
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_LEFTY, 2000));  // back to the middle, a little drift
    s.h.Step(30);
    EXPECT_NEAR(throttle->value(), 30.0f, 1.5f);
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767));
    s.h.Step(30);
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0));
    s.h.Step();
    EXPECT_NEAR(throttle->value(), 15.0f, 1.5f);

    TrainManager* train = GameplayScene::Train();
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true));
    s.h.Step(5);
    EXPECT_TRUE(train->HandBrakedown);
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, false));
    s.h.Step();
    EXPECT_FALSE(train->HandBrakedown);

    press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_TRUE(cab->isLeftHighlighted);
    press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_TRUE(cab->isRightHighlighted);
    EXPECT_FALSE(cab->isLeftHighlighted);

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(Up(UIManagerObject::instance->pauseMenu));
    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(Up(UIManagerObject::instance->pauseMenu));
    EXPECT_TRUE(KeyBindings::gamepadInUse) << "the pad in hand";
    KeyBindings::gamepadInUse = false;
    Input::Reset();
}

TEST(Gamepad, ACrashRumblesThroughTheHandheldHookWhileThePadsAreOpen) {
    InputFeed feed;
    {
        GamepadMapper pad(feed);
        pad.Open();
        EXPECT_TRUE(static_cast<bool>(Handheld::vibrate));
        EXPECT_EQ(pad.connected(), 0);
        Handheld::Vibrate();  // no pad: nothing to rumble, nothing breaks
        // A pad removed that was never added changes nothing.
        SDL_Event gone{};
        gone.type = SDL_CONTROLLERDEVICEREMOVED;
        gone.cdevice.which = 42;
        pad.Handle(gone);
        EXPECT_EQ(pad.connected(), 0);
    }
    EXPECT_FALSE(static_cast<bool>(Handheld::vibrate));
    EXPECT_EQ(GamepadMapper::KeyFor(SDL_CONTROLLER_BUTTON_GUIDE), KeyCode::None);
}

// The pad works the cab's actions, not fixed keys: with the brake and the throttle remapped on the
// keyboard, B and the trigger still brake and drive, and the prompts name the pad's buttons.
TEST(Gamepad, RemappedKeysTakeThePadAlongAndHintsNameItsButtons) {
    Input::Reset();
    GameplayScene s;
    ASSERT_TRUE(s.Load(1)) << s.error;
    ASSERT_TRUE(s.PastTheIntro());
    InputFeed feed;
    GamepadMapper pad(feed);
    KeyBindings::gamepadInUse = false;
    KeyBindings::Set("brake", {KeyCode::N, KeyCode::None});
    KeyBindings::Set("throttle_up", {KeyCode::I, KeyCode::None});
    TrainManager* train = GameplayScene::Train();
    GameHandler* cab = GameHandler::Instance;
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    s.h.Step(30);
    EXPECT_TRUE(Input::GetKey(KeyCode::I));
    EXPECT_NEAR(cab->sliderSpeed->value(), 15.0f, 1.0f);
    pad.Handle(Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    s.h.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::I));
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true));
    s.h.Step(3);
    EXPECT_TRUE(train->HandBrakedown);
    // Rebound while held: the release still lets go of the key the press went to.
    KeyBindings::Set("brake", {KeyCode::M, KeyCode::None});
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, false));
    s.h.Step(2);
    EXPECT_FALSE(Input::GetKey(KeyCode::N));
    EXPECT_FALSE(train->HandBrakedown);

    cab->hand3->SetActive(true);
    auto* hint = cab->hand3->transform->Find("Hint")->gameObject->GetComponent<Text>();
    KeyBindings::gamepadInUse = false;  // as after a key press
    s.h.Step();
    EXPECT_EQ(hint->text, "Hold M (or click) to brake");
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_Y, true));  // the pad taken up again
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_Y, false));
    s.h.Step();
    EXPECT_EQ(hint->text, "Hold B to brake");
    // A answers it (Enter), as the keyboard's Enter does.
    Time::timeScale = 0.0f;
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    s.h.Step(2);
    EXPECT_TRUE(train->HandBrakedown);
    EXPECT_EQ(Time::timeScale, 1.0f);
    pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    s.h.Step();
    EXPECT_FALSE(train->HandBrakedown);
    KeyBindings::gamepadInUse = false;
    KeyBindings::Clear();
    Input::Reset();
}

// A keyboard- or pad-only player is never stuck behind an ad: Esc, Backspace and the pad's B work
// its close button once it shows, and the key does not reach the game beneath.
TEST(Gamepad, BackKeysAndBCloseAnAdOnceItsCloseButtonShows) {
    Input::Reset();
    AdStage::Reset();
    InputFeed feed;
    GamepadMapper pad(feed);
    std::function<void()> backs[] = {
        [&] { feed.Key(KeyCode::Escape, true), feed.Key(KeyCode::Escape, false); },
        [&] { feed.Key(KeyCode::Backspace, true), feed.Key(KeyCode::Backspace, false); },
        [&] {
            pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, true)), pad.Handle(PadButton(SDL_CONTROLLER_BUTTON_B, false));
        },
    };
    for (auto& back : backs) {
        FullScreenAd ad;
        ad.network = "primary";
        ASSERT_TRUE(AdStage::Show(ad));
        back();
        EXPECT_TRUE(AdStage::FullScreenShowing()) << "not before its close button";
        AdStage::Tick(AdStage::closeButtonAfter + 0.1f);
        back();
        EXPECT_FALSE(AdStage::FullScreenShowing());
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape) || Input::GetKey(KeyCode::Space));
    }
    AdStage::Reset();
    Input::Reset();
}
