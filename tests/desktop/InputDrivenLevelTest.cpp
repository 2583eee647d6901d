// Level 3 (signal, crossing, checkpoints, hurdle, three tutorial prompts) finished by input alone:
// the autopilot decides, and its hands turn each decision into the events a player makes — keys
// of a remapped keyboard through the input feed, or a gamepad's buttons and triggers as SDL
// delivers them through the pad mapper. Nothing calls the cab or clicks a button directly.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/desktop/GamepadMapper.h"
#include "app/play/Autopilot.h"
#include "app/play/InputFeed.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/serialization/Settings.h"
#include "engine/ui/Slider.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/screens/UIManagerObject.h"
#include "progress/ControlBindings.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
// The autopilot's decisions as held and tapped controls, one event source per kind of input.
class InputHands : public Autopilot::Hands {
public:
    enum Control { kThrottleUp, kThrottleDown, kBrake, kLeft, kRight, kHorn, kCamera, kAnswer, kCount };

    // Before each frame: taps let go a frame after they went down, re-presses go down again.
    void BeforeFrame() {
        for (int c = 0; c < kCount; ++c) {
            if (tapped_[c]) Set(static_cast<Control>(c), false), tapped_[c] = false;
            if (again_[c]) Set(static_cast<Control>(c), true), again_[c] = false;
        }
    }

    void Throttle(GameHandler* cab, float value) override {
        // Held until the slider is near the value it wants (the keys move it 30 a second).
        float at = cab->sliderSpeed->value();
        Set(kThrottleUp, at < value - 0.8f);
        Set(kThrottleDown, at > value + 0.8f);
    }
    void Brake(GameHandler*, bool on) override {
        if (on) Set(kThrottleUp, false), Set(kThrottleDown, false);
        if (on && held_[kBrake]) {  // pressed again: up now, down next frame
            Set(kBrake, false);
            again_[kBrake] = true;
            return;
        }
        Set(kBrake, on);
    }
    void Arrow(GameHandler*, int arrow) override { Tap(arrow > 0 ? kRight : kLeft); }
    void Camera(GameHandler*) override { Tap(kCamera); }
    void Horn(GameHandler*) override { Tap(kHorn); }
    void Ok(Button*) override { Tap(kAnswer); }

    int events = 0;

protected:
    virtual void Send(Control c, bool down) = 0;

private:
    void Set(Control c, bool down) {
        if (held_[c] == down) return;
        held_[c] = down;
        ++events;
        Send(c, down);
    }
    void Tap(Control c) {
        if (held_[c]) return;  // still down from the last frame
        Set(c, true);
        tapped_[c] = true;
    }
    bool held_[kCount] = {}, tapped_[kCount] = {}, again_[kCount] = {};
};

// Keys as the player bound them.
class KeyboardHands : public InputHands {
public:
    explicit KeyboardHands(InputFeed& feed) : feed_(feed) {}

protected:
    void Send(Control c, bool down) override {
        static const char* const actions[] = {"throttle_up", "throttle_down", "brake", "left",
                                              "right",       "horn",          "camera"};
        feed_.Key(c == kAnswer ? KeyCode::Return : KeyBindings::Get(actions[c]).key, down);
    }

private:
    InputFeed& feed_;
};

// Buttons and triggers of a pad.
class PadHands : public InputHands {
public:
    explicit PadHands(GamepadMapper& pad) : pad_(pad) {}

protected:
    void Send(Control c, bool down) override {
        SDL_Event e{};
        if (c == kThrottleUp || c == kThrottleDown) {
            e.type = SDL_CONTROLLERAXISMOTION;
            e.caxis.axis = c == kThrottleUp ? SDL_CONTROLLER_AXIS_TRIGGERRIGHT : SDL_CONTROLLER_AXIS_TRIGGERLEFT;
            e.caxis.value = down ? 32000 : 0;
        } else {
            static const SDL_GameControllerButton buttons[] = {SDL_CONTROLLER_BUTTON_INVALID,
                                                               SDL_CONTROLLER_BUTTON_INVALID,
                                                               SDL_CONTROLLER_BUTTON_B,
                                                               SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                                                               SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                                                               SDL_CONTROLLER_BUTTON_Y,
                                                               SDL_CONTROLLER_BUTTON_X,
                                                               SDL_CONTROLLER_BUTTON_A};
            e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
            e.cbutton.button = static_cast<Uint8>(buttons[c]);
        }
        pad_.Handle(e);
    }

private:
    GamepadMapper& pad_;
};

struct Drive {
    std::string outcome;
    std::vector<std::string> prompts;
    int events = 0;
};

Drive DriveLevelThree(InputHands& hands) {
    GameplayScene s;
    Drive run;
    if (!s.Load(3)) return {"load error: " + s.error, {}, 0};
    Autopilot pilot;
    pilot.hands = &hands;
    for (int i = 0; i < 20000 && run.outcome.empty(); ++i) {
        hands.BeforeFrame();
        pilot.Drive();
        Engine::Step(s.h.frameTime);
        UIManagerObject* ui = UIManagerObject::instance;
        if (GameHandler* cab = GameHandler::Instance)
            for (auto* hand : {&cab->hand3, &cab->hand4, &cab->hand5})
                if (*hand && (*hand)->activeSelf() && (run.prompts.empty() || run.prompts.back() != (*hand)->name))
                    run.prompts.push_back((*hand)->name);
        if (ui && ui->levelCompleteMenu->activeInHierarchy()) run.outcome = "complete";
        if (ui && ui->levelFailMenu->activeInHierarchy()) run.outcome = "fail: " + ui->statment;
    }
    run.events = hands.events;
    return run;
}
}  // namespace

TEST(InputDrivenLevel, ARemappedKeyboardFinishesLevelThree) {
    Input::Reset();
    // Every cab action on keys of its own, none of the defaults.
    const std::pair<const char*, const char*> keys[] = {{"throttle_up", "I"}, {"throttle_down", "K"}, {"brake", "B"},
                                                        {"left", "J"},        {"right", "L"},         {"horn", "N"},
                                                        {"camera", "V"}};
    for (auto [action, key] : keys) Settings::Set(std::string("controls.") + action, key);
    ControlBindings::Load();
    ASSERT_EQ(KeyBindings::Get("brake").key, KeyCode::B);
    InputFeed feed;
    KeyboardHands hands(feed);
    Drive run = DriveLevelThree(hands);
    EXPECT_EQ(run.outcome, "complete");
    EXPECT_EQ(run.prompts, (std::vector<std::string>{"hand3", "hand4", "hand5"}));
    EXPECT_GT(run.events, 20);
    KeyBindings::Clear();
    Settings::Reset();
    Input::Reset();
}

TEST(InputDrivenLevel, AGamepadFinishesLevelThree) {
    Input::Reset();
    InputFeed feed;
    GamepadMapper pad(feed);
    PadHands hands(pad);
    Drive run = DriveLevelThree(hands);
    EXPECT_EQ(run.outcome, "complete");
    EXPECT_EQ(run.prompts, (std::vector<std::string>{"hand3", "hand4", "hand5"}));
    EXPECT_GT(run.events, 20);
    KeyBindings::gamepadInUse = false;
    Input::Reset();
}
