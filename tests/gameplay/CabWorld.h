#pragma once
// The cab world built in code, one rig for the trigger, cab and screens tests: the driving world's
// train (one car, carrying its trigger dispatcher, four camera anchors and its count-up timer), the
// level controller with 21 level slots and 20 rewards, the cab with its follow camera, arrows and
// prompts, the sound player with its three channels, the countdown, and every in-level screen with
// the reward screen on the level-complete screen, wired as the gameplay scene wires them (the
// dispatcher's canvas and fade are the screens' controls and fade). Analytics go to fresh local
// services writing analytics.jsonl in the test's data folder, remote config is a memory double, and
// scene loads are recorded by name instead of building scenes.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/physics/BoxCollider.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/MemoryRemoteConfig.h"
#include "engine/sdk/SdkServices.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/CounterUp.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TriggerObject.h"
#include "progress/PrefsManager.h"
#include "tests/gameplay/driving/DrivingFixture.h"

struct FailReport {
    int level;
    std::string mode;
    std::string reason;
};

struct CabOptions {
    float frameTime = 1.0f / 60.0f;
    bool remote = true;  // the remote-settings object is in the scene
    bool start = true;   // step the first frame, so every Start has run
};

struct CabWorld : DrivingWorld {
    std::vector<std::string> loads;                  // scenes loaded, by name
    std::function<void(const std::string&)> onLoad;  // builds the loaded scene's objects
    std::vector<FailReport> fails;
    int completeReports = 0;

    std::shared_ptr<MemoryRemoteConfig> remote = std::make_shared<MemoryRemoteConfig>();
    std::shared_ptr<LocalEventAnalytics> events = std::make_shared<LocalEventAnalytics>();
    std::shared_ptr<LocalProgressionAnalytics> progression = std::make_shared<LocalProgressionAnalytics>();

    // Sound player: music on its own object, effects and engine on its children.
    SoundManager* sound = nullptr;
    AudioSource *music = nullptr, *fx = nullptr, *engineSound = nullptr;
    // Level controller and the train's parts.
    LevelManger* level = nullptr;
    TriggerObject* trigger = nullptr;
    CounterUp* counter = nullptr;
    Text *coinLabel = nullptr, *expDown = nullptr;
    // Cab.
    GameHandler* cab = nullptr;
    SmoothFollow* follow = nullptr;
    Image *left = nullptr, *right = nullptr;
    // Countdown.
    TimeController* timer = nullptr;
    Text* clock = nullptr;
    // Screens.
    UIManagerObject* ui = nullptr;
    GameObject *controls, *statementPanel, *pause, *complete, *failMenu, *timeUp, *continuePanel, *loading, *fade,
        *stars;
    Text *statementText, *failText;
    LevelCompleteScript* result = nullptr;
    MoneyCounterAdd* money = nullptr;
    GameObject *nextButton, *buttons, *doubleButton, *rewardStars;
    Text *timeLabel, *expLabel, *rewardLabel, *balanceLabel;
    firebasecall* remoteSettings = nullptr;

    static AudioClip* Clip(const char* name) { return AudioClips::Register(name, AudioClip::Silent("", 60.0f)); }
    static std::string ClipOf(AudioSource* s) { return s && s->clip ? s->clip->name : std::string(); }

    static GameObject* Make(const std::string& name, GameObject* parent, bool active = true) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform : nullptr);
        go->SetActive(active);
        return go;
    }
    static GameObject* Hidden(const std::string& name, Transform* parent = nullptr) {
        return Make(name, parent ? parent->gameObject : nullptr, false);
    }
    static Text* Label(const char* name, GameObject* parent, bool active = true) {
        return Make(name, parent, active)->AddComponent<Text>();
    }

    // A tagged trigger box, as the level files place zones.
    static GameObject* Zone(std::string_view tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(std::string(tag) + "_zone", parent);
        go->SetTag(std::string(tag));
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go;
    }
    // The train's trigger volume meets the zone, as the physics world would report it.
    void Enter(GameObject* zone) { trigger->OnTriggerEnter(*zone->GetComponent<Collider>()); }

    // Mode "" leaves the stored mode at its default ("free").
    explicit CabWorld(int storedLevel = 7, const std::string& mode = "Challenge", CabOptions options = {})
        : DrivingWorld(1, 100.0f) {
        h.frameTime = options.frameTime;
        PrefsManager::SetCurrentLevel(storedLevel);
        if (!mode.empty()) PrefsManager::SetGameMode(mode);
        firebasecall::adTimer = 0;
        LevelCompleteScript::oneTimeInstantiate = false;
        SdkServices::Reset();
        SdkServices::SetEvents(events);
        SdkServices::SetProgression(progression);
        SdkServices::SetRevenue(std::make_shared<LocalRevenueAnalytics>());
        SdkServices::SetCustomEvents(std::make_shared<LocalCustomEventAnalytics>());
        SdkServices::SetRemoteConfig(remote);
        AnalyticsJournal::SetDataFolder(h.dataDir);
        AnalyticsJournal::SetClock([] { return 1700000000.5; });
        Data::failReported.AddListener([this](int l, std::string m, std::string r) { fails.push_back({l, m, r}); });
        Data::completeReported.AddListener([this](int, int, int) { ++completeReports; });
        SceneManager::SetBuildList({{"Splash", ""}, {"MenuScene", ""}, {"SampleScene", ""}});
        SceneManager::SetLoader([this](const SceneInfo& s, std::string&) {
            loads.push_back(s.name);
            if (onLoad) onLoad(s.name);
            return true;
        });

        // The driving world's train is already live; the rest is built the way a scene load does:
        // every object and field first, then Awake/OnEnable in file order.
        std::vector<GameObject*> roots;
        Engine::loading = true;
        roots.push_back(BuildLevel());
        roots.push_back(BuildCab());
        roots.push_back(BuildSound());
        roots.push_back(BuildScreens());
        roots.push_back(BuildTimer());
        if (options.remote)
            roots.push_back((remoteSettings = Make("firebase", nullptr)->AddComponent<firebasecall>())->gameObject);
        Engine::loading = false;
        for (GameObject* root : roots) root->ActivateLoaded();
        WireTrain();
        if (options.start) h.Step(1);
    }

    ~CabWorld() {
        Time::timeScale = 1.0f;
        Data::failReported.RemoveAllListeners();
        Data::completeReported.RemoveAllListeners();
        SceneManager::SetLoader(nullptr);
        AnalyticsJournal::SetDataFolder("");
        AnalyticsJournal::SetClock({});
        SdkServices::Reset();
    }

    GameObject* BuildLevel() {
        GameObject* go = Make("level", nullptr);
        level = go->AddComponent<LevelManger>();
        level->Players = {train->gameObject};
        for (int i = 0; i < 21; ++i) {
            level->Levels.push_back(Hidden("level" + std::to_string(i + 1), go->transform));
            level->playerposition.push_back(track);
        }
        for (int i = 0; i < 20; ++i) level->reward.push_back(10 * (i + 1));
        level->Text_SpeedLimit = Label("limit", go);
        level->text_CurrentSpeed = Label("speed", go);
        level->text_exp = Label("exp", go);
        level->xpplus = Label("xpplus", go, false);
        level->xpMins = Label("xpMins", go, false);
        level->experiancedown = expDown = Label("experiancedown", go, false);
        GameObject* coins = Make("coins", go, false);
        coinLabel = Label("count", coins);
        level->cointoshow = coins;
        return go;
    }

    GameObject* BuildCab() {
        GameObject* go = Make("cab", nullptr);
        cab = go->AddComponent<GameHandler>();
        follow = Make("mainCamera", go)->AddComponent<SmoothFollow>();
        level->mainCamera = follow->gameObject;
        cab->followCamera = follow;
        cab->sliderSpeed = throttle;
        cab->leftButton = left = Make("left", go)->AddComponent<Image>();
        cab->rightButton = right = Make("right", go)->AddComponent<Image>();
        cab->leftButtonHighlighted.name = "left_lit";
        cab->leftButtonUnHighlighted.name = "left_dim";
        cab->rightButtonHighlighted.name = "right_lit";
        cab->rightButtonUnHighlighted.name = "right_dim";
        for (auto* hand :
             {&cab->hand1, &cab->hand2, &cab->hand3, &cab->hand4, &cab->hand5, &cab->hand6, &cab->hand3New})
            *hand = Hidden("hand", go->transform);
        return go;
    }

    GameObject* BuildSound() {
        GameObject* go = Make("sound", nullptr);
        music = go->AddComponent<AudioSource>();
        sound = go->AddComponent<SoundManager>();
        sound->resource = Make("fx", go);
        fx = sound->resource->AddComponent<AudioSource>();
        sound->resources2 = Make("engine", go);
        engineSound = sound->resources2->AddComponent<AudioSource>();
        sound->BgSound = Clip("bg");
        sound->LevelComplete = Clip("victory");
        sound->levelFail = Clip("defeat");
        sound->click = Clip("click");
        sound->trainBreake = Clip("brake");
        sound->trainCrush = Clip("crash");
        sound->checkpointSound = Clip("checkpoint");
        sound->idleSound = Clip("engine_idle");
        sound->TrainSlow = Clip("engine_slow");
        sound->TrainFast = Clip("engine_fast");
        engineSound->clip = Clip("engine");
        engineSound->loop = true;
        return go;
    }

    GameObject* BuildScreens() {
        GameObject* canvas = Make("canvas", nullptr);
        ui = canvas->AddComponent<UIManagerObject>();
        ui->rcc_canvas = controls = Make("controls", canvas);
        ui->ObjectivePanel = statementPanel = Make("statementPanel", canvas, false);
        ui->objectiveText = statementText = Label("statementText", statementPanel);
        ui->pauseMenu = pause = Make("pause", canvas, false);
        ui->levelFailMenu = failMenu = Make("fail", canvas, false);
        ui->LevelfailSetment = failText = Label("failText", failMenu);
        ui->timeupsDialog = timeUp = Make("timeUp", canvas, false);
        ui->ContinuePannel = continuePanel = Make("continue", canvas, false);
        ui->Loading = loading = Make("loading", canvas, false);
        Make("loader", loading)->AddComponent<SceneLoaderKit>();
        ui->fade = fade = Make("fade", canvas, false);
        ui->levelCompleteStars = stars = Make("stars", canvas);

        ui->levelCompleteMenu = complete = Make("complete", canvas, false);
        result = complete->AddComponent<LevelCompleteScript>();
        result->LOADING = loading;
        result->nextbutton = nextButton = Make("next", complete);
        result->levelCompleteStars = stars;
        result->timetocompleteLevel = timeLabel = Label("time", complete);
        money = complete->AddComponent<MoneyCounterAdd>();
        money->rate = 0.125f;
        money->coinsSource = Make("coinSound", complete)->AddComponent<AudioSource>();
        money->coinsCountSound = Clip("coin");
        money->rewradMoneyText = {expLabel = Label("exp", complete), rewardLabel = Label("reward", complete),
                                  balanceLabel = Label("balance", complete)};
        money->startsObj = rewardStars = Make("rewardStars", complete, false);
        money->AllButton = buttons = Make("buttons", complete, false);
        money->DoubleRewardBtn = doubleButton = Make("double", complete);
        return canvas;
    }

    GameObject* BuildTimer() {
        GameObject* go = Make("timer", nullptr);
        timer = go->AddComponent<TimeController>();
        timer->timecounterText = clock = Label("clock", go);
        timer->TimeUptext = Label("timeUp", go, false);
        timer->timeToCompleteLevels = std::vector<int>(21, 120);
        timer->timeForFreeCoin = 200;
        return go;
    }

    // The train's dispatcher and count-up, added to the live train.
    void WireTrain() {
        GameObject* trainObj = train->gameObject;
        counter = trainObj->AddComponent<CounterUp>();
        trigger = trainObj->AddComponent<TriggerObject>();
        for (int i = 0; i < 4; ++i)
            trigger->allCameras.push_back(GameObject::Create("view" + std::to_string(i), trainObj->transform));
        trigger->topCamera = trigger->allCameras[3];
        trigger->coinEffect = Hidden("coinEffect", trainObj->transform);
        trigger->cameraOrbit = GameObject::Create("orbitPoint", trainObj->transform);
        trigger->gameplayCanvas = controls;
        trigger->fade = fade;
        trigger->checkPointPickParticles = Hidden("checkpointParticles", trainObj->transform);
        trigger->levelCompleteSticker = Hidden("sticker");
        trigger->confetti = Hidden("confetti", trainObj->transform);
        trigger->forceValue = 1.0f;
    }

    // analytics.jsonl, one entry per line.
    std::vector<std::string> AnalyticsLines() const {
        std::ifstream in(h.dataDir + "/" + AnalyticsJournal::kFileName);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// The screens tests set what the screens read at their start before stepping the first frame
// themselves, at 1/64 s a frame (binary-exact, so waits of 0.125 s land on their frame).
struct ScreensWorld : CabWorld {
    explicit ScreensWorld(int storedLevel = 7, const std::string& mode = "Challenge", bool withRemote = true)
        : CabWorld(storedLevel, mode, CabOptions{1.0f / 64.0f, withRemote, false}) {}
};
