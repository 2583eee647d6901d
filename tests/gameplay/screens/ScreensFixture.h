/*
 * Gives gameplay tests a complete scene in one object, with direct pointers to its parts and
 * records of what it reported. Constructing it clears stored preferences, installs the service
 * doubles, hooks the reports, builds the hierarchy and then activates it. Tests may still change
 * stored values before their first step, because start-up code runs in that step. The destructor
 * unhooks the shared static state, so one test's world does not receive another's events.
 */
#pragma once
// The gameplay scene's screens built in code: the level controller with one train (carrying its
// count-up timer), the sound player with its three channels, every screen of the in-level
// screens with the reward screen on the level-complete screen, and optionally the remote-settings
// object. Analytics go to fresh local services writing analytics.jsonl in the test's data folder;
// remote config is a memory double. Scene loads are recorded by name instead of building scenes.
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/Data.h"
#include "analytics/firebasecall.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/sdk/AnalyticsJournal.h"
#include "engine/sdk/LocalCustomEventAnalytics.h"
#include "engine/sdk/LocalEventAnalytics.h"
#include "engine/sdk/LocalProgressionAnalytics.h"
#include "engine/sdk/LocalRevenueAnalytics.h"
#include "engine/sdk/MemoryRemoteConfig.h"
#include "engine/sdk/SdkServices.h"
#include "engine/spline/SplineTrack.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/LevelCompleteScript.h"
#include "gameplay/screens/MoneyCounterAdd.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/CounterUp.h"
#include "menus/SoundManager.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

// One call of the failure hook, kept with the values it was given so that tests can check level,
// mode and reason.
struct FailReport {
    int level;
    std::string mode;
    std::string reason;
};

// The harness is the first member, so it is constructed before the rest and destroyed after it.
// The raw pointers below are views into the scene and are never deleted here. Once a test lets a
// scene load go through, it should read the records and static state, not the objects of the level
// that was left.
struct ScreensWorld {
    Harness h;
    std::vector<std::string> loads;                  // scenes loaded, by name
    // May stay empty. It is called after the name has been added to loads.
    std::function<void(const std::string&)> onLoad;  // builds the loaded scene's objects
    std::vector<FailReport> fails;
    int completeReports = 0;

    // Shared with SdkServices, which is handed these same objects. Holding them here lets a test
    // read the records that the game code writes through the services.
    std::shared_ptr<MemoryRemoteConfig> remote = std::make_shared<MemoryRemoteConfig>();
    std::shared_ptr<LocalEventAnalytics> events = std::make_shared<LocalEventAnalytics>();
    std::shared_ptr<LocalProgressionAnalytics> progression = std::make_shared<LocalProgressionAnalytics>();

    SoundManager* sound = nullptr;
    AudioSource* music = nullptr;
    AudioSource* engineSound = nullptr;
    LevelManger* level = nullptr;
    GameObject* train = nullptr;
    CounterUp* counter = nullptr;
    UIManagerObject* ui = nullptr;
    // These have no initial value; BuildScreens() fills them, and the constructor always runs it.
    GameObject *controls, *statementPanel, *pause, *complete, *failMenu, *timeUp, *continuePanel, *loading, *fade,
        *stars;
    Text *statementText, *failText;
    LevelCompleteScript* result = nullptr;
    MoneyCounterAdd* money = nullptr;
    GameObject *nextButton, *buttons, *doubleButton, *rewardStars;
    Text *timeLabel, *expLabel, *rewardLabel, *balanceLabel;
    // Null when the world is built without the remote-settings object.
    firebasecall* remoteSettings = nullptr;

    static AudioClip* Clip(const char* name) { return AudioClips::Register(name, AudioClip::Silent("", 60.0f)); }

    // A null parent puts the object at the scene root. Components are added by the caller
    // afterwards, so an object made inactive is already inactive when they arrive.
    static GameObject* Make(const char* name, GameObject* parent, bool active = true) {
        GameObject* go = GameObject::Create(name, parent ? parent->transform : nullptr);
        go->SetActive(active);
        return go;
    }
    // The label itself is active; whether it can be seen depends on its parent panel.
    static Text* Label(const char* name, GameObject* parent) { return Make(name, parent)->AddComponent<Text>(); }

    // level 0 leaves the stored level unset; mode "" leaves the stored mode at its default ("free").
    explicit ScreensWorld(int storedLevel = 7, const std::string& mode = "Challenge", bool withRemote = true) {
        h.frameTime = 1.0f / 64.0f;  // binary-exact, so waits of 0.125 s land on their frame
        // Comes before the level and mode are written, or it would erase them. It also leaves the
        // coins, unlock counters and sound setting of an earlier test behind.
        PlayerPrefs::DeleteAll();
        if (storedLevel > 0) PrefsManager::SetCurrentLevel(storedLevel);
        if (!mode.empty()) PrefsManager::SetGameMode(mode);
        // Static values outlive a scene and a test, so they are put back by hand.
        firebasecall::adTimer = 0;
        LevelCompleteScript::oneTimeInstantiate = false;
        SdkServices::Reset();
        SdkServices::SetEvents(events);
        SdkServices::SetProgression(progression);
        SdkServices::SetRevenue(std::make_shared<LocalRevenueAnalytics>());
        SdkServices::SetCustomEvents(std::make_shared<LocalCustomEventAnalytics>());
        SdkServices::SetRemoteConfig(remote);
        AnalyticsJournal::SetDataFolder(h.dataDir);
        // A fixed time makes whole journal lines comparable as exact text.
        AnalyticsJournal::SetClock([] { return 1700000000.5; });
        // The listeners capture this world, so they must be removed before it goes away; the
        // destructor does that.
        Data::failReported.AddListener([this](int l, std::string m, std::string r) { fails.push_back({l, m, r}); });
        Data::completeReported.AddListener([this](int, int, int) { ++completeReports; });
        SceneManager::SetBuildList({{"Splash", ""}, {"MenuScene", ""}, {"SampleScene", ""}});
        // Returns true so that the load counts as successful, although nothing is built unless a
        // test has set onLoad.
        SceneManager::SetLoader([this](const SceneInfo& s, std::string&) {
            loads.push_back(s.name);
            if (onLoad) onLoad(s.name);
            return true;
        });

        // Built the way a scene load does: every object and field first, then Awake/OnEnable.
        Engine::loading = true;
        BuildSound();
        BuildLevel();
        BuildScreens();
        if (withRemote) remoteSettings = Make("firebase", nullptr)->AddComponent<firebasecall>();
        Engine::loading = false;
        // Services, preferences and listeners are ready at this point, so anything the components
        // do while waking up already reaches the doubles.
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) root->ActivateLoaded();
    }

    // Runs before the members are destroyed. The events and the scene manager would otherwise keep
    // callbacks that point at a dead world.
    ~ScreensWorld() {
        Data::failReported.RemoveAllListeners();
        Data::completeReported.RemoveAllListeners();
        SceneManager::SetLoader(nullptr);
        AnalyticsJournal::SetDataFolder("");
        AnalyticsJournal::SetClock({});
        SdkServices::Reset();
    }

    void BuildSound() {
        GameObject* go = Make("sound", nullptr);
        music = go->AddComponent<AudioSource>();
        sound = go->AddComponent<SoundManager>();
        sound->resource = Make("fx", go);
        sound->resource->AddComponent<AudioSource>();
        // The engine has a channel of its own, which lets a test see it stop while the music
        // channel plays a jingle. It loops but is not started here.
        sound->resources2 = Make("engine", go);
        engineSound = sound->resources2->AddComponent<AudioSource>();
        sound->BgSound = Clip("bg");
        sound->LevelComplete = Clip("victory");
        sound->levelFail = Clip("defeat");
        sound->click = Clip("click");
        engineSound->clip = Clip("engine");
        engineSound->loop = true;
    }

    void BuildLevel() {
        GameObject* go = Make("level", nullptr);
        level = go->AddComponent<LevelManger>();
        train = Make("train", go);
        counter = train->AddComponent<CounterUp>();
        level->Players = {train};
        GameObject* levelObj = Make("level-objects", go, false);
        SplineTrack* track = Make("track", go)->AddComponent<SplineTrack>();
        track->SetPoints({{0, 0, 0}, {0, 0, 100}});
        // Twenty levels share one hidden object and one straight track 100 units long. Only the
        // rewards differ: index i holds 10 * (i + 1), so level 7 earns 70 and level 20 earns 200.
        // Level 21 has no entry, which the fallback tests rely on.
        for (int i = 0; i < 20; ++i) {
            level->Levels.push_back(levelObj);
            level->playerposition.push_back(track);
            level->reward.push_back(10 * (i + 1));
        }
    }

    void BuildScreens() {
        GameObject* canvas = Make("canvas", nullptr);
        ui = canvas->AddComponent<UIManagerObject>();
        // The chained assignments give the component and the fixture the same object, so a test
        // checks exactly what the screen code switches.
        ui->rcc_canvas = controls = Make("controls", canvas);
        ui->ObjectivePanel = statementPanel = Make("statementPanel", canvas, false);
        ui->objectiveText = statementText = Label("statementText", statementPanel);
        ui->pauseMenu = pause = Make("pause", canvas, false);
        ui->levelFailMenu = failMenu = Make("fail", canvas, false);
        ui->LevelfailSetment = failText = Label("failText", failMenu);
        ui->timeupsDialog = timeUp = Make("timeUp", canvas, false);
        ui->ContinuePannel = continuePanel = Make("continue", canvas, false);
        ui->Loading = loading = Make("loading", canvas, false);
        // The loader is the panel's first child. One test removes it by that position.
        Make("loader", loading)->AddComponent<SceneLoaderKit>();
        ui->fade = fade = Make("fade", canvas);
        ui->levelCompleteStars = stars = Make("stars", canvas);

        ui->levelCompleteMenu = complete = Make("complete", canvas, false);
        result = complete->AddComponent<LevelCompleteScript>();
        result->LOADING = loading;
        result->nextbutton = nextButton = Make("next", complete);
        // The reward screen and the in-level screens share this object, as they do the loading
        // panel.
        result->levelCompleteStars = stars;
        result->timetocompleteLevel = timeLabel = Label("time", complete);
        money = complete->AddComponent<MoneyCounterAdd>();
        // Seconds per counting tick: 0.125 s is exactly 8 frames of 1/64 s.
        money->rate = 0.125f;
        money->coinsSource = Make("coinSound", complete)->AddComponent<AudioSource>();
        money->coinsCountSound = Clip("coin");
        // The order is experience, reward, balance and must match the order of the amounts being
        // counted. A braced list is evaluated left to right, so the labels are also created in
        // this order.
        money->rewradMoneyText = {expLabel = Label("exp", complete), rewardLabel = Label("reward", complete),
                                  balanceLabel = Label("balance", complete)};
        money->startsObj = rewardStars = Make("rewardStars", complete, false);
        // Starts hidden, because the counter reveals the buttons when it has finished.
        money->AllButton = buttons = Make("buttons", complete, false);
        money->DoubleRewardBtn = doubleButton = Make("double", complete);
    }

    // Gives an empty name for a missing source or clip, so a comparison fails in the test instead
    // of crashing it.
    static std::string ClipOf(AudioSource* s) { return s && s->clip ? s->clip->name : std::string(); }

    // analytics.jsonl, one entry per line.
    std::vector<std::string> AnalyticsLines() const {
        // Reads the file from the start on each call, so the result holds what was written since
        // the world was built. If the file cannot be opened the list is empty.
        std::ifstream in(h.dataDir + "/" + AnalyticsJournal::kFileName);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};
