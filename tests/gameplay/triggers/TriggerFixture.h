/*
 * Wires a playable level by hand so that a test can feed trigger hits to the train and read what
 * they changed. Constructing a TriggerWorld stores the level and mode, adds the components and
 * fills their public fields, then runs one step, by which time the references are in place. A test
 * makes a tagged box with Zone and passes it to Enter, which calls the dispatcher directly, so no
 * physics step or position is involved. The outcome is read back through the pointers kept here
 * and in Screens.
 */
#pragma once
// A small level built in code around the driving world: the train carries its trigger dispatcher
// and four camera anchors; the level controller, the cab (with its follow camera), the sound player
// and the countdown are in place. Zones are tagged trigger boxes handed to the dispatcher as the
// physics world would.
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/Text.h"
#include "gameplay/driving/GameHandler.h"
#include "gameplay/driving/LevelManger.h"
#include "gameplay/screens/UIManagerObject.h"
#include "gameplay/triggers/TimeController.h"
#include "gameplay/triggers/TriggerObject.h"
#include "menus/SoundManager.h"
#include "progress/PrefsManager.h"
#include "tests/gameplay/driving/DrivingFixture.h"

// The in-level screens the endings lead to.
struct Screens {
    UIManagerObject* ui;
    GameObject* fail;
    Text* statement;
    GameObject* timeUp;
    GameObject* complete;

    Screens() {
        ui = GameObject::Create("screens")->AddComponent<UIManagerObject>();
        // The screens start switched off, so one found active later was opened by the code under
        // test.
        auto hidden = [](const char* name) {
            GameObject* go = GameObject::Create(name);
            go->SetActive(false);
            return go;
        };
        ui->levelFailMenu = fail = hidden("levelFail");
        // As a child of the fail screen the statement stays out of sight until that screen is
        // shown, whatever its own flag says.
        ui->LevelfailSetment = statement = GameObject::Create("statement", fail->transform)->AddComponent<Text>();
        ui->timeupsDialog = timeUp = hidden("timeUp");
        ui->levelCompleteMenu = complete = hidden("levelComplete");
    }
};

struct TriggerWorld : DrivingWorld {
    TriggerObject* trigger = nullptr;
    LevelManger* level = nullptr;
    GameHandler* cab = nullptr;
    SmoothFollow* follow = nullptr;
    SoundManager* sound = nullptr;
    AudioSource* fx = nullptr;
    TimeController* timer = nullptr;
    Text* clock = nullptr;
    Text* coinLabel = nullptr;
    Text* expDown = nullptr;
    // Being a member, this is built after the DrivingWorld base but before the constructor body,
    // so the screens exist before the level and mode are stored.
    Screens screens;

    static GameObject* Hidden(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(false);
        return go;
    }

    static GameObject* Zone(std::string_view tag, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(std::string(tag) + "_zone", parent);
        go->tag = std::string(tag);
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go;
    }

    // The train's trigger volume meets the zone.
    void Enter(GameObject* zone) { trigger->OnTriggerEnter(*zone->GetComponent<Collider>()); }

    explicit TriggerWorld(int storedLevel = 7, std::string mode = "Challenge", float frameTime = 1.0f / 60.0f)
        : DrivingWorld(1, 100.0f) {
        h.frameTime = frameTime;
        // Level and mode go into the preferences before any component below is added, so a
        // component that reads them as it starts finds the test's choice.
        PrefsManager::SetCurrentLevel(storedLevel);
        PrefsManager::SetGameMode(mode);

        GameObject* trainObj = train->gameObject;
        trigger = trainObj->AddComponent<TriggerObject>();
        // The anchors are children of the train and so travel with it.
        for (int i = 0; i < 4; ++i)
            trigger->allCameras.push_back(GameObject::Create("view" + std::to_string(i), trainObj->transform));
        trigger->coinEffect = Hidden("coinEffect");
        trigger->cameraOrbit = GameObject::Create("orbitPoint");
        trigger->gameplayCanvas = GameObject::Create("gameplayCanvas");
        trigger->fade = Hidden("fade");
        trigger->checkPointPickParticles = Hidden("checkpointParticles");
        trigger->levelCompleteSticker = Hidden("sticker");
        trigger->confetti = Hidden("confetti", trainObj->transform);
        trigger->forceValue = 1.0f;

        GameObject* camObj = GameObject::Create("mainCamera");
        follow = camObj->AddComponent<SmoothFollow>();

        GameObject* levelObj = GameObject::Create("level");
        level = levelObj->AddComponent<LevelManger>();
        level->Players = {trainObj};
        // Index i holds the object named with i + 1, so index 7 is "level8". The start positions
        // have the same length and all point to the one track, so the chosen level does not move
        // the start.
        for (int i = 0; i < 21; ++i) {
            level->Levels.push_back(Hidden("level" + std::to_string(i + 1)));
            level->playerposition.push_back(track);
        }
        level->mainCamera = camObj;
        GameObject* coins = GameObject::Create("coins");
        coinLabel = GameObject::Create("count", coins->transform)->AddComponent<Text>();
        level->cointoshow = coins;
        expDown = Hidden("experiancedown")->AddComponent<Text>();
        level->experiancedown = expDown;

        cab = GameObject::Create("cab")->AddComponent<GameHandler>();
        cab->followCamera = follow;
        cab->sliderSpeed = throttle;
        // The seven hands are separate objects that share one name; tell them apart by the cab's
        // fields, not by a lookup.
        for (auto* hand :
             {&cab->hand1, &cab->hand2, &cab->hand3, &cab->hand4, &cab->hand5, &cab->hand6, &cab->hand3New})
            *hand = Hidden("hand");

        // The object's own source is added before the SoundManager, while the effects source sits
        // on a child that is handed over through resource.
        GameObject* sp = GameObject::Create("sound");
        sp->AddComponent<AudioSource>();
        sound = sp->AddComponent<SoundManager>();
        GameObject* effects = GameObject::Create("effects", sp->transform);
        fx = effects->AddComponent<AudioSource>();
        sound->resource = effects;
        sound->trainCrush = AudioClips::Register("crash", AudioClip::Silent("crash", 3));
        sound->checkpointSound = AudioClips::Register("checkpoint", AudioClip::Silent("checkpoint", 1));

        GameObject* hud = GameObject::Create("timer");
        timer = hud->AddComponent<TimeController>();
        clock = GameObject::Create("clock", hud->transform)->AddComponent<Text>();
        timer->timecounterText = clock;
        // Screens also makes an object named "timeUp", so a lookup by that name is ambiguous; go
        // through the pointers.
        timer->TimeUptext = Hidden("timeUp")->AddComponent<Text>();
        // One entry for each of the 21 levels above, all with the same limit, so a test's timing
        // does not depend on the stored level.
        timer->timeToCompleteLevels = std::vector<int>(21, 120);
        timer->timeForFreeCoin = 200;

        h.Step(1);
    }
    // The time scale is global: a value left by a test that paused or slowed the game would carry
    // over into the next one.
    ~TriggerWorld() { Time::timeScale = 1.0f; }
};
