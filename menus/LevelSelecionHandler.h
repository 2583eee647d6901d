#pragma once
// The mode panel: Challenge opens the level list of the chosen level set; Training and Free (the
// coin mode) lead straight to the showroom once unlocked (Training after five Challenge levels,
// Free with the day-4 reward, either with a video) and otherwise show why they are locked.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class Text;

class LevelSelecionHandler : public Component {
public:
    static void Register();
    static inline SceneInstance<LevelSelecionHandler> Instance;
    static constexpr const char* kTrainingLocked =
        "Complete 5 Levels of Challenge Mode to play Training Mode, or Watch Video to unlock!";
    static constexpr const char* kFreeLocked = "Coin mode will unlock on Day 4, or Watch Video to unlock!";

    std::vector<Ref<GameObject>> Levels;
    std::vector<Ref<GameObject>> LevelContent;
    Ref<GameObject> Modes;
    Ref<GameObject> errorOnMode;
    Ref<Text> coinsValue;
    bool isCoinmodeClick = false;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void ChallangeMode(int modselect);
    void ModeSelected(int modselect);
    void FreeMode(bool iscoin);
    void UnlockModeOnVideo();
    void CoinsModeUnlockedOnRewAd();
    void HideError();

private:
    void HighlightCurrentLevel();
    void EnterMode(int coinMode, const char* mode);
    void ShowError(const char* message);
};
