#pragma once
// Pays the level's coin reward on the level-complete screen and presents it with a counting
// animation: experience, reward and new balance tick up one after another with a coin sound.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class AudioClip;
class AudioSource;
class GameObject;
class Text;

class MoneyCounterAdd : public Component {
public:
    static void Register();

    float rate = 0.05f;
    Ref<AudioSource> coinsSource;
    AudioClip* coinsCountSound = nullptr;
    std::vector<Ref<Text>> rewradMoneyText;  // 0: experience, 1: reward, 2: coin balance
    std::vector<int> addCointList;
    int numOfiteration = 0;
    int tempMoney = 0;
    Ref<GameObject> startsObj;
    Ref<GameObject> AllButton;
    Ref<GameObject> DoubleRewardBtn;
    int reward = 0;

    void OnEnable() override;

    // The double-reward video was watched.
    void DoubleReward();

    // Delayed steps.
    void ShowStars();
    void StartCounting();

private:
    Routine Count();
    void SetLabel(int i, int value);
};
