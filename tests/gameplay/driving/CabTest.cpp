/*
 * Calls the cab's handlers directly, then steps simulated time and checks the turn choice, arrow
 * sprites, prompts, brake sound and junction. Apart from the key test, which needs just a bare
 * harness, the tests build a CabWorld, whose constructor has already stepped one frame. Delayed
 * effects are checked just before or just after they are due, so the step lengths add up across a
 * test.
 */
#include <gtest/gtest.h>

#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/ui/Image.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/MDJunctionControl.h"
#include "gameplay/driving/RCCButtons.h"
#include "tests/gameplay/CabWorld.h"

TEST(Cab, ArrowChoiceTable) {
    struct Case {
        std::vector<int> presses;  // -1 left, 1 right
        float turn;
        const char* leftSprite;
        const char* rightSprite;
    };
    // Pressing a lit arrow again clears the choice; pressing the other arrow moves it. In the last
    // case right, right, left takes the turn through 1, 0 and -1, leaving right dim and left lit.
    // An empty rightSprite skips that check.
    for (const Case& c : {Case{{-1}, -1, "left_lit", ""}, Case{{-1, -1}, 0, "left_dim", ""},
                          Case{{-1, 1}, 1, "left_dim", "right_lit"}, Case{{1, 1, -1}, -1, "left_lit", "right_dim"}}) {
        CabWorld w;
        for (int p : c.presses) p < 0 ? w.cab->OnLeftArrowPressed() : w.cab->OnRightArrowPressed();
        EXPECT_EQ(w.cab->turnValue, c.turn);
        EXPECT_EQ(w.left->sprite.name, c.leftSprite);
        if (*c.rightSprite) {
            EXPECT_EQ(w.right->sprite.name, c.rightSprite);
        }
    }
}

TEST(Cab, ChoiceLapsesThirtySecondsAfterTheLastPress) {
    CabWorld w;
    w.cab->OnRightArrowPressed();
    w.h.StepSeconds(20);
    w.cab->OnLeftArrowPressed();
    // Now 40 s after the right press but 20 s after the left one: the older press must not clear
    // the newer choice. The next 10.1 s bring the left press to 30.1 s.
    w.h.StepSeconds(20);
    EXPECT_EQ(w.cab->turnValue, -1);
    w.h.StepSeconds(10.1f);
    EXPECT_EQ(w.cab->turnValue, 0);
    EXPECT_FALSE(w.cab->isLeftHighlighted);
}

TEST(Cab, PromptAlwaysLightsAndResumes) {
    CabWorld w;
    w.cab->OnLeftArrowPressed();
    // The open prompt changes what a press does: without it a second left press would bring the
    // turn back to 0, as {-1, -1} does in the table.
    w.cab->hand2->SetActive(true);
    Time::timeScale = 0;
    w.cab->OnLeftArrowPressed();  // already lit, but the prompt case always lights
    EXPECT_EQ(w.cab->turnValue, -1);
    EXPECT_EQ(Time::timeScale, 1.0f);
    w.h.StepSeconds(1.05f);
    EXPECT_FALSE(w.cab->hand2->activeSelf());
}

TEST(Cab, JunctionTakesTheChoiceWhenTheZoneStarts) {
    struct Case {
        float turn;
        int junctionValue;
        bool before, after;
    };
    // Turn 0 leaves the junction as it was. Otherwise the turn is compared with junctionValue: 1
    // against 1 switches it on, -1 against 1 switches it off.
    for (Case c :
         {Case{0, 1, true, true}, Case{0, 1, false, false}, Case{1, 1, false, true}, Case{-1, 1, true, false}}) {
        CabWorld w;
        auto* j = GameObject::Create("point")->AddComponent<MDJunctionControl>();
        j->UseJunction = c.before;
        w.cab->turnValue = c.turn;
        w.cab->conjuction = j;
        w.cab->junctionValue = c.junctionValue;
        w.cab->CheckConjuction();
        EXPECT_EQ(j->UseJunction, c.after);
    }
}

TEST(Cab, OneBrakeSoundPerSecond) {
    CabWorld w;
    int starts = 0;
    for (int i = 0; i < 3; ++i) {
        // Read before the press, because the press itself raises the flag. The presses at 0, 0.3
        // and 0.6 s share one second and count as one start.
        bool wasFlag = w.cab->isplaybreakeSound;
        w.cab->breakeDown();
        if (!wasFlag) ++starts;
        EXPECT_FLOAT_EQ(w.fx->volume, 0.5f);
        w.h.StepSeconds(0.3f);
    }
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(w.fx->clip, w.sound->trainBreake);
    w.h.StepSeconds(0.15f);  // 1.05 s after the first press
    EXPECT_FLOAT_EQ(w.fx->volume, 1.0f);
    EXPECT_FALSE(w.cab->isplaybreakeSound);
}

TEST(Cab, BrakePromptChainsToCameraAndHornPrompts) {
    CabWorld w;
    w.cab->hand3->SetActive(true);
    Time::timeScale = 0;
    w.cab->breakeDown();
    EXPECT_EQ(Time::timeScale, 1.0f);
    w.h.StepSeconds(1.05f);
    EXPECT_FALSE(w.cab->hand3->activeSelf());
    // 2.95 s after the brake press the camera prompt is still hidden; the next 0.2 s carry it past
    // 3 s.
    w.h.StepSeconds(1.9f);
    EXPECT_FALSE(w.cab->hand4->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_TRUE(w.cab->hand4->activeSelf());
    w.cab->ChangeCamera();
    w.h.StepSeconds(1.55f);
    EXPECT_FALSE(w.cab->hand4->activeSelf());
    w.h.StepSeconds(2.05f);
    EXPECT_TRUE(w.cab->hand5->activeSelf());
    w.cab->PlayTrainHorn();
    w.h.StepSeconds(1.05f);
    EXPECT_FALSE(w.cab->hand5->activeSelf());
}

TEST(Cab, ThrottlePromptHidesTwoSecondsAfterAMove) {
    CabWorld w;
    w.cab->hand1->SetActive(true);
    w.throttle->onValueChanged.AddListener([&](float) { w.cab->UpdateSliderValue(w.throttle); });
    w.throttle->SetValue(10);
    EXPECT_FLOAT_EQ(w.train->slidervalueset, 10.0f);
    w.h.StepSeconds(1.9f);
    EXPECT_TRUE(w.cab->hand1->activeSelf());
    w.h.StepSeconds(0.2f);
    EXPECT_FALSE(w.cab->hand1->activeSelf());
}

TEST(Cab, KeyPairsSetThePressingFlags) {
    Harness h;
    auto* keys = GameObject::Create("keys")->AddComponent<RCCButtons>();
    auto* race = GameObject::Create("race")->AddComponent<VehicleUIButton>();
    auto* brake = GameObject::Create("brake")->AddComponent<VehicleUIButton>();
    keys->raceButton = race;
    keys->brakeButton = brake;
    Input::SetKey(KeyCode::UpArrow, true);
    // The flags follow the keys when a frame is stepped, so each key change needs a step before
    // its check.
    h.Step();
    EXPECT_TRUE(race->pressing);
    h.Step();
    EXPECT_TRUE(race->pressing);  // held: left alone
    Input::SetKey(KeyCode::UpArrow, false);
    h.Step();
    EXPECT_FALSE(race->pressing);
    Input::SetKey(KeyCode::S, true);
    h.Step();
    EXPECT_TRUE(brake->pressing);
    Input::SetKey(KeyCode::S, false);
    h.Step();
    EXPECT_FALSE(brake->pressing);
}
