#pragma once
// The train showroom and the switching between the menu's canvases: browse the eight trains with
// their statistics, unlock one with coins (prices come from the buttons), try a locked one after
// a video until the menu is entered again, and play in the chosen mode. Every train shown is
// stored as the selected one at once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"
#include "menus/Specification.h"

class Button;
class GameObject;
class Text;
class Transform;

class DogSelectionManager : public Component {
public:
    static void Register();
    static inline SceneInstance<DogSelectionManager> instance;
    static constexpr int kTrains = 8;

    // The try keys of trains 1..7 ("train2Tried" is train 1).
    static inline const std::string train2Tried = "train2Tried";
    static inline const std::string train3Tried = "train3Tried";
    static inline const std::string train4Tried = "train4Tried";
    static inline const std::string train5Tried = "train5Tried";
    static inline const std::string train6Tried = "train6Tried";
    static inline const std::string train7Tried = "train7Tried";
    static inline const std::string train8Tried = "train8Tried";
    // Try key of train 1..7, empty for any other index.
    static std::string TryKeyOf(int trainIndex);

    std::vector<Specification> SpecificationValue;
    std::vector<Ref<GameObject>> sp_bar;
    int selectedDogValue = 0;
    int ActiveDog = 1;
    std::vector<Ref<GameObject>> selectedDogArray;
    std::vector<Ref<GameObject>> selectedDogPanel;
    std::vector<Ref<Transform>> Bikes;
    Ref<GameObject> nextBtn, backBtn;
    Ref<GameObject> menuCanvas, dogSelectionCanvas, levelSelectionCanvas, modeselectionCanvas;
    Ref<GameObject> lockSprite;
    Ref<GameObject> Play;
    Ref<GameObject> tryButton;
    Ref<Button> backBttnTrainSelection;
    Ref<GameObject> LOADING;
    Ref<GameObject> notCash;
    Ref<GameObject> successPannel;
    Ref<Text> coinText, ls_cointext;
    Ref<GameObject> dustParticles, enviroment;
    Ref<GameObject> specialTrainRequiredPanel;
    Ref<GameObject> watchvideoForCoinsButton;
    Ref<GameObject> perviousObject;
    bool isReadyForPurchase = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void ShowDog(int val);
    void SetLevelValue(int lValue);
    void AddListenersOnTrainSelectButton();
    void AddListenerOnBackButtonTrainSelection();
    void OnTryClicked();
    void OffNoCash();

    void OnNextPressed();
    void OnBackPressed();
    void UnlockDog(int dogVal);
    void UnlockedOnWatchVideo();
    void GiveVideoReward();
    void OnTrainSelectClickedChallenge();
    void OnTrainSelectClickedCoin();
    void OnTrainSelectClickedTraining();
    void LoadGamePlay();
    void OnTrainSelectionBackBttnClicked();
    void RedirectToDogSelection();
    void OnMainMenuPlayClicked();
    void BackToMainCanvas();
    void BackFromLevelScreen();
    void OnModeSelectionBackClicked();
    void OnLevelSelectionBackClicked();
    void OnTrainSelectionBackClicked();
    void OnModeSelection();
    void Ps_PlayEvent();
    void SelectDogPlay();
    void TurnOffDustParricles();
    void Offsuccess();
    // The try flow's request: a rewarded video of placement 7; its reward calls OnTryClicked.
    void TryTrainOnVideo();
    // The unlock-by-video request: a rewarded video of placement 12; its reward calls
    // UnlockedOnWatchVideo.
    void UnlockOnVideo();

    // Hides the lock overlay of every unlocked train: at start, and when a reward unlocks trains.
    void RefreshLocks();
    // Showroom start-up and browsing to train 0 with Next shown and Back hidden.
    void ShowFirstTrain();

private:
    void Success_purchase();
    void RequestVideo(int placement);
    void ShowMessage(const std::string& text);
    void StartGame();
    void RestartSelectionSound();
    Routine SelectionSound();
    Routine VolumeBack();
    GameObject* Entry(const std::vector<Ref<GameObject>>& list, int index) const;
    void HideLockOverlay(int index);
    void RefreshCoins();
    Coroutine soundRoutine_, volumeRoutine_;
    uint32_t rewardListener_ = 0;
};
