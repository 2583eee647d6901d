// The cab's keyboard in the shipped scene: keys fed the way the desktop front end feeds them work
// the on-screen controls (throttle, brake, arrows, horn, camera, pause), set the kit buttons'
// pressing flags, and do nothing while their control is hidden.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/KeyBindings.h"
#include "engine/kits/VehicleUIButton.h"
#include "engine/serialization/Settings.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/KeyCap.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/RCCButtons.h"
#include "gameplay/screens/PromptHint.h"
#include "gameplay/screens/SoundCaption.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/TriggerObject.h"
#include "menus/ControlsPanel.h"
#include "progress/ControlBindings.h"
#include "tests/gameplay/scene/GameplaySceneFixture.h"

namespace {
// The settings, the config folder and the key bindings put back as they were, however the test
// ends, so a test that remaps keys leaves nothing behind for the tests after it.
class ControlsGuard {
public:
    ControlsGuard() {
        for (const std::string& key : Settings::Keys())
            settings_.push_back({key, Settings::Get(key), Settings::SourceOf(key)});
        const char* config = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = config != nullptr;
        config_ = config ? config : "";
    }
    ~ControlsGuard() {
        if (hadConfig_)
            setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        Settings::Reset();
        for (const Entry& e : settings_) Settings::Set(e.key, e.value, e.source);
        KeyBindings::Clear();
    }
    ControlsGuard(const ControlsGuard&) = delete;
    ControlsGuard& operator=(const ControlsGuard&) = delete;

private:
    struct Entry {
        std::string key, value, source;
    };
    std::vector<Entry> settings_;
    bool hadConfig_ = false;
    std::string config_;
};

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        ASSERT_TRUE(s.Load(1)) << s.error;
        ASSERT_TRUE(s.PastTheIntro());
        s.h.Step(3);
        cab = GameHandler::Instance;
        ASSERT_NE(cab, nullptr);
        ASSERT_TRUE(cab->sliderSpeed);
        throttle = cab->sliderSpeed.get();
    }
    void TearDown() override { Input::Reset(); }

    // Holds a key for some frames, then lets it go (one more frame to see the release).
    void Hold(KeyCode key, int frames) {
        Input::SetKey(key, true);
        s.h.Step(frames);
        Input::SetKey(key, false);
        s.h.Step();
    }
    void Tap(KeyCode key) { Hold(key, 1); }

    ControlsGuard guard;  // first, so it is undone last
    GameplayScene s;
    GameHandler* cab = nullptr;
    Slider* throttle = nullptr;
};
}  // namespace

TEST_F(KeyboardTest, ThrottleKeysMoveTheSliderAndTheTrainFollows) {
    EXPECT_EQ(throttle->value(), 0.0f);
    Hold(KeyCode::W, 30);  // half a second at 30 a second
    EXPECT_NEAR(throttle->value(), 15.0f, 1.0f);
    Hold(KeyCode::UpArrow, 30);
    EXPECT_NEAR(throttle->value(), 30.0f, 1.5f);
    s.h.Step(120);
    EXPECT_GT(GameplayScene::Train()->Speed, 1.0f);
    Hold(KeyCode::S, 30);
    EXPECT_NEAR(throttle->value(), 15.0f, 1.5f);
    Hold(KeyCode::DownArrow, 120);
    EXPECT_EQ(throttle->value(), 0.0f);  // held past the bottom: stays at the minimum
}

TEST_F(KeyboardTest, SpaceHoldsTheBrakeUntilReleased) {
    TrainManager* train = GameplayScene::Train();
    Input::SetKey(KeyCode::Space, true);
    s.h.Step(5);
    EXPECT_TRUE(train->HandBrakedown);
    SoundManager* sound = SoundManager::Instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->effectsChannel()->clip, sound->trainBreake);
    Input::SetKey(KeyCode::Space, false);
    s.h.Step();
    EXPECT_FALSE(train->HandBrakedown);
}

TEST_F(KeyboardTest, ArrowHornAndCameraKeys) {
    Tap(KeyCode::A);
    EXPECT_TRUE(cab->isLeftHighlighted);
    EXPECT_EQ(cab->turnValue, -1.0f);
    Tap(KeyCode::RightArrow);
    EXPECT_TRUE(cab->isRightHighlighted);
    EXPECT_FALSE(cab->isLeftHighlighted);
    Tap(KeyCode::D);  // a second press of the lit arrow puts it out
    EXPECT_FALSE(cab->isRightHighlighted);
    Tap(KeyCode::LeftArrow);
    EXPECT_TRUE(cab->isLeftHighlighted);

    SoundManager* sound = SoundManager::Instance;
    Tap(KeyCode::H);
    EXPECT_EQ(sound->effectsChannel()->clip, sound->TrainHorn);
    EXPECT_TRUE(sound->effectsChannel()->isPlaying());

    TriggerObject* trigger = GameplayScene::Train()->GetComponent<TriggerObject>();
    ASSERT_NE(trigger, nullptr);
    SmoothFollow* follow = cab->followCamera.get();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), trigger->allCameras[0]->transform);
    Tap(KeyCode::C);
    EXPECT_EQ(trigger->currentcam, 1);
    EXPECT_EQ(follow->target.get(), trigger->allCameras[1]->transform);
}

TEST_F(KeyboardTest, EscapePausesAndResumesAndHiddenControlsIgnoreKeys) {
    UIManagerObject* ui = UIManagerObject::instance;
    ASSERT_NE(ui, nullptr);
    Tap(KeyCode::Escape);
    EXPECT_TRUE(ui->pauseMenu->activeSelf());
    s.h.Step(60);
    EXPECT_EQ(Time::timeScale, 0.0f);

    // The cab is hidden behind the pause menu: its keys do nothing.
    Hold(KeyCode::W, 30);
    EXPECT_EQ(throttle->value(), 0.0f);
    Tap(KeyCode::A);
    EXPECT_FALSE(cab->isLeftHighlighted);
    Input::SetKey(KeyCode::Space, true);
    s.h.Step(3);
    EXPECT_FALSE(GameplayScene::Train()->HandBrakedown);
    Input::SetKey(KeyCode::Space, false);
    s.h.Step();

    Tap(KeyCode::Escape);
    EXPECT_FALSE(ui->pauseMenu->activeSelf());
    EXPECT_EQ(Time::timeScale, 1.0f);
    s.h.Step(5);
    EXPECT_FALSE(ui->pauseMenu->activeSelf());  // the same press does not pause again
    Hold(KeyCode::W, 30);
    EXPECT_GT(throttle->value(), 10.0f);
}

TEST_F(KeyboardTest, KeyPairsSetTheKitButtonsPressingFlags) {
    auto* keys = FindObjectOfType<RCCButtons>();
    ASSERT_NE(keys, nullptr);
    struct Case {
        KeyCode key;
        Ref<VehicleUIButton> RCCButtons::*button;
        const char* control;
    } cases[] = {{KeyCode::W, &RCCButtons::raceButton, "Throttle"},
                 {KeyCode::DownArrow, &RCCButtons::brakeButton, "Brake"},
                 {KeyCode::A, &RCCButtons::leftButton, "Left"},
                 {KeyCode::RightArrow, &RCCButtons::rightButton, "Right"}};
    for (const Case& c : cases) {
        VehicleUIButton* b = (keys->*c.button).get();
        ASSERT_NE(b, nullptr) << c.control;
        EXPECT_EQ(b->gameObject->name, c.control);
        Input::SetKey(c.key, true);
        s.h.Step();
        EXPECT_TRUE(b->pressing) << c.control;
        Input::SetKey(c.key, false);
        s.h.Step();
        EXPECT_FALSE(b->pressing) << c.control;
    }
    EXPECT_EQ(keys->nitroButton->gameObject->name, "Horn");
}

// Remapped keys: the saved controls file (what the controls panel writes) wins over the settings,
// which win over the defaults; the cab answers the new keys and no longer the old ones. A row of
// the panel binds the next key pressed and saves it; Reset brings the defaults back.
TEST_F(KeyboardTest, RemappedKeysWorkTheCabAndThePanelSavesThem) {
    std::string config = s.h.dataDir + "/config";
    std::filesystem::create_directories(config + "/junction-express");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    std::ofstream(config + "/junction-express/controls.json") << R"({"brake": "B", "horn": "Nokey J", "jump": "K"})";
    Settings::Set("controls.brake", "N");
    Settings::Set("controls.left", "J Q");
    ControlBindings::Load();
    EXPECT_TRUE(Log::Contains("Controls: " + config + "/junction-express/controls.json gives \"horn\" the keys"));
    EXPECT_TRUE(Log::Contains("names no action \"jump\""));

    TrainManager* train = GameplayScene::Train();
    Input::SetKey(KeyCode::Space, true);
    s.h.Step(3);
    EXPECT_FALSE(train->HandBrakedown) << "Space is no longer the brake";
    Input::SetKey(KeyCode::Space, false);
    Hold(KeyCode::N, 1);
    EXPECT_FALSE(train->HandBrakedown) << "the file's B wins over the settings' N";
    Input::SetKey(KeyCode::B, true);
    s.h.Step(3);
    EXPECT_TRUE(train->HandBrakedown);
    Input::SetKey(KeyCode::B, false);
    s.h.Step();
    EXPECT_FALSE(train->HandBrakedown);
    Tap(KeyCode::Q);  // from the settings, the file not naming it
    EXPECT_TRUE(cab->isLeftHighlighted);
    Tap(KeyCode::H);  // the file's bad value kept the default
    EXPECT_EQ(SoundManager::Instance->effectsChannel()->clip, SoundManager::Instance->TrainHorn);

    // The panel, as the settings show it: rows in the order of the actions.
    GameObject* panelObject = GameObject::Create("Panel");
    auto* panel = panelObject->AddComponent<ControlsPanel>();
    for (size_t i = 0; i < ControlBindings::Actions().size(); ++i)
        panel->rows.push_back(GameObject::Create("Row")->AddComponent<Text>());
    panel->hint = GameObject::Create("Hint")->AddComponent<Text>();
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    EXPECT_EQ(panel->rows[2]->text, "Brake (hold):  B");
    panel->Rebind(5);  // the horn
    EXPECT_EQ(panel->rows[5]->text, "Horn:  press a key...");
    Tap(KeyCode::Escape);  // cancels, and takes no binding
    EXPECT_EQ(panel->listening(), -1);
    EXPECT_EQ(KeyBindings::Get("horn").key, KeyCode::H);
    panel->Rebind(5);
    Tap(KeyCode::G);
    EXPECT_EQ(panel->rows[5]->text, "Horn:  G");
    std::ifstream in(config + "/junction-express/controls.json");
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(file.value("horn", ""), "G");
    EXPECT_EQ(file.value("brake", ""), "B");
    // A key bound elsewhere swaps: the horn takes B, the brake the horn's G; Enter stays the menus'.
    panel->Rebind(5);
    Tap(KeyCode::B);
    EXPECT_EQ(panel->rows[5]->text, "Horn:  B");
    EXPECT_EQ(panel->rows[2]->text, "Brake (hold):  G");
    EXPECT_EQ(panel->hint->text, "B was on Brake (hold): it now has G");
    // The buttons' key caps follow.
    EXPECT_EQ(scene_checks::Find("GameplayCanvas/Controls/Horn/KeyCap")->GetComponent<KeyCap>()->Caption(), "B");
    EXPECT_EQ(scene_checks::Find("GameplayCanvas/Controls/Brake/KeyCap")->GetComponent<KeyCap>()->Caption(), "G");
    panel->Rebind(5);
    Tap(KeyCode::Return);
    EXPECT_EQ(KeyBindings::Get("horn").key, KeyCode::B);
    std::set<KeyCode> used;
    for (const auto& a : ControlBindings::Actions())
        for (KeyCode k : {KeyBindings::Get(a.name).key, KeyBindings::Get(a.name).altKey})
            if (k != KeyCode::None) {
                EXPECT_TRUE(used.insert(k).second) << a.name << " shares a key";
            }
    panel->ResetControls();
    EXPECT_EQ(KeyBindings::Get("brake").key, KeyCode::Space);
    EXPECT_EQ(panel->rows[2]->text, "Brake (hold):  Space");
}

// Enter answers whichever prompt is on screen with the control it points at, and so does that
// control's own key: the frozen game resumes and the prompt goes as the control's handler says.
TEST_F(KeyboardTest, EnterOrTheControlsOwnKeyAnswersEachPrompt) {
    SoundManager* sound = SoundManager::Instance;
    TriggerObject* trigger = GameplayScene::Train()->GetComponent<TriggerObject>();
    struct Case {
        Ref<GameObject> GameHandler::*prompt;
        KeyCode ownKey;
        bool freezes;
        std::function<bool()> answered;
    };
    const Case cases[] = {
        {&GameHandler::hand3, KeyCode::Space, true, [] { return GameplayScene::Train()->HandBrakedown; }},
        {&GameHandler::hand3New, KeyCode::Space, true, [] { return GameplayScene::Train()->HandBrakedown; }},
        {&GameHandler::hand6, KeyCode::D, true, [&] { return cab->isRightHighlighted; }},
        {&GameHandler::hand2, KeyCode::A, true, [&] { return cab->isLeftHighlighted; }},  // no junction ahead: left
        {&GameHandler::hand4, KeyCode::C, false, [&] { return trigger->currentcam != 0; }},
        {&GameHandler::hand5, KeyCode::H, false, [&] { return sound->effectsChannel()->clip == sound->TrainHorn; }},
        {&GameHandler::hand1, KeyCode::W, false, [&] { return throttle->value() > 0; }},
    };
    for (KeyCode answer : {KeyCode::Return, KeyCode::None}) {
        for (const Case& c : cases) {
            GameObject* prompt = (cab->*c.prompt).get();
            ASSERT_NE(prompt, nullptr);
            SCOPED_TRACE(prompt->name + (answer == KeyCode::Return ? " by Enter" : " by its own key"));
            // A fresh cab state for each: arrows out, camera back, throttle closed, horn silent.
            cab->TurnOffArrowHighlight();
            trigger->currentcam = 0;
            throttle->SetValue(0);
            sound->effectsChannel()->clip = nullptr;
            s.h.Step();
            prompt->SetActive(true);
            if (c.freezes) Time::timeScale = 0.0f;
            s.h.Step();
            KeyCode key = answer == KeyCode::None ? c.ownKey : answer;
            Input::SetKey(key, true);
            s.h.Step(2);
            EXPECT_TRUE(c.answered());
            EXPECT_EQ(Time::timeScale, 1.0f);
            Input::SetKey(key, false);
            s.h.Step(200);  // hidden after its second or two, and what it chains to shown
            EXPECT_FALSE(prompt->activeSelf());
            EXPECT_FALSE(GameplayScene::Train()->HandBrakedown) << "the brake lets go with the key";
            for (auto* hand : {&cab->hand4, &cab->hand5}) (*hand)->SetActive(false);
        }
    }
}

// The hints name the keys bound now: remapped in the settings, the brake prompt names the new key,
// and the controls help (the pause screen's dialog) does too.
TEST_F(KeyboardTest, HintsNameTheKeysBoundNow) {
    auto hint = [&](const Ref<GameObject>& hand) {
        return hand->transform->Find("Hint")->gameObject->GetComponent<Text>();
    };
    // An empty config folder of the test's own, and no settings but these.
    setenv("XDG_CONFIG_HOME", (s.h.dataDir + "/empty-config").c_str(), 1);
    Settings::Reset();
    ControlBindings::Load();
    cab->hand3->SetActive(true);
    s.h.Step();
    EXPECT_EQ(hint(cab->hand3)->text, "Hold Space (or click) to brake");
    EXPECT_EQ(hint(cab->hand1)->text, "W / Up, or drag it up: move");
    KeyBindings::Set("brake", {KeyCode::B, KeyCode::Return});
    s.h.Step();
    EXPECT_EQ(hint(cab->hand3)->text, "Hold B / Enter (or click) to brake");
    Settings::Set("controls.right", "L");
    ControlBindings::Load();
    cab->hand6->SetActive(true);
    s.h.Step();
    EXPECT_EQ(hint(cab->hand6)->text, "Press L (or click): right track");

    UIManagerObject* ui = UIManagerObject::instance;
    Button* help = ui->pauseMenu->transform->Find("Help")->gameObject->GetComponent<Button>();
    ui->pauseMenu->SetActive(true);
    ASSERT_TRUE(help->Click());
    std::string text = ui->objectiveText->text;
    EXPECT_NE(text.find("or Space"), std::string::npos) << text;
    EXPECT_NE(text.find("(A / Left, L)"), std::string::npos) << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << text;
    EXPECT_EQ(PromptHint::Words("{nothing} stays, {brake"), "{nothing} stays, {brake");
}

// The cab's sound effects are captioned on the HUD while they sound, and the caption goes again;
// a click has none (its button shows the press).
TEST_F(KeyboardTest, TheHornAndTheBrakesAreCaptionedWhileTheySound) {
    auto* captions = FindObjectOfType<SoundCaption>();
    ASSERT_NE(captions, nullptr);
    Text* caption = captions->caption.get();
    ASSERT_NE(caption, nullptr);
    EXPECT_FALSE(caption->gameObject->activeSelf());
    const std::pair<KeyCode, const char*> cases[] = {{KeyCode::H, "[HORN]"}, {KeyCode::Space, "[BRAKES]"}};
    for (auto [key, words] : cases) {
        Hold(key, 2);
        EXPECT_TRUE(caption->gameObject->activeSelf()) << words;
        EXPECT_EQ(caption->text, words);
        s.h.StepSeconds(3.0f);
        EXPECT_FALSE(caption->gameObject->activeSelf()) << words;
    }
    SoundManager* sound = SoundManager::Instance;
    EXPECT_EQ(SoundCaption::CaptionFor(sound->trainCrush), "[CRASH]");
    EXPECT_EQ(SoundCaption::CaptionFor(sound->checkpointSound), "[CHECKPOINT]");
    EXPECT_EQ(SoundCaption::CaptionFor(sound->click), "");
}
