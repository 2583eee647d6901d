#pragma once
// The gameplay scene's level controller: picks the train and the level, owns the speed read-out,
// the displayed speed limit, experience and the coins of this run.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class SplineTrack;
class Text;

class LevelManger : public Component {
public:
    static void Register();
    static inline SceneInstance<LevelManger> instance;

    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> Players;
    std::vector<int> reward;
    Ref<GameObject> selectPlayer;
    std::vector<Ref<SplineTrack>> playerposition;
    int currentLevel = 0;
    Ref<Text> Text_SpeedLimit;
    Ref<Text> text_CurrentSpeed;
    Ref<Text> text_exp;
    Ref<Text> experiancedown;
    Ref<Text> xpplus;
    Ref<Text> xpMins;
    int SpeedLimit = 20;
    Ref<GameObject> cointoshow;
    Ref<GameObject> allCoins;
    Ref<GameObject> mainCamera;
    int coincounter = 0;
    float time = 0.0f;
    float PauseTime = 0.25f;
    int CurrentLimit = 20;
    float experianceTime = 50.0f;
    float timeexp = 0.0f;
    float timeexpMins = 0.0f;
    int startExperience = 0;  // stored experience when the run began: the run's own is what it adds
    int alreadyOption = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void AddCoins(int coin);
    void ChangeSpeedLimit(int limit);
    void CallLevelComplete();
    void ResetPlayer();
    void RemoveAudioSource();
    void MakeUnActive();
    void MakeUnActiveMins();
    void ChangeCurrentSpeed(int currentspeed);
    void ManageSpeed(int currentspeed);

    // The reward of the stored level, falling back to the first entry when the level has none.
    int RewardForStoredLevel() const;
    // Index into the level arrays for a level number (the index guards of the level controller).
    static int LevelIndexFor(int levelNumber);
    // A train speed as the speed read-out shows it (every speed the player is told is in this unit).
    int ReadOut(float speed) const;
};
