/*
 * Runs the train selection screen and moves between the menu canvases around it. ShowDog puts one
 * train on show: it switches models, panels and bars, stores the choice and decides between the
 * Play and try buttons. ActiveDog is the train that tries and unlocks act on, while
 * selectedDogValue is the position that next and back step through. Unlocks and tries are kept in
 * PlayerPrefs, and rewarded videos report back through the Data::grants entries set in Register.
 */
#include "menus/DogSelectionManager.h"

#include <algorithm>

#include "analytics/Data.h"
#include "common/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/SceneLoaderKit.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/spline/SmoothFollow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menus/AdCalls.h"
#include "menus/filled.h"
#include "progress/PrefsManager.h"

void Specification::Fields(RecordRegistrar<Specification>& r) { r.Field("Values", &Specification::Values); }

void DogSelectionManager::Register() {
    using D = DogSelectionManager;
    ComponentRegistry::Register<D>("DogSelectionManager")
        .Field("SpecificationValue", &D::SpecificationValue)
        .Field("sp_bar", &D::sp_bar)
        .Field("selectedDogValue", &D::selectedDogValue)
        .Field("ActiveDog", &D::ActiveDog)
        .Field("selectedDogArray", &D::selectedDogArray)
        .Field("selectedDogPanel", &D::selectedDogPanel)
        .Field("Bikes", &D::Bikes)
        .Field("nextBtn", &D::nextBtn)
        .Field("backBtn", &D::backBtn)
        .Field("menuCanvas", &D::menuCanvas)
        .Field("dogSelectionCanvas", &D::dogSelectionCanvas)
        .Field("levelSelectionCanvas", &D::levelSelectionCanvas)
        .Field("modeselectionCanvas", &D::modeselectionCanvas)
        .Field("lockSprite", &D::lockSprite)
        .Field("Play", &D::Play)
        .Field("tryButton", &D::tryButton)
        .Field("backBttnTrainSelection", &D::backBttnTrainSelection)
        .Field("LOADING", &D::LOADING)
        .Field("notCash", &D::notCash)
        .Field("successPannel", &D::successPannel)
        .Field("coinText", &D::coinText)
        .Field("ls_cointext", &D::ls_cointext)
        .Field("dustParticles", &D::dustParticles)
        .Field("enviroment", &D::enviroment)
        .Field("specialTrainRequiredPanel", &D::specialTrainRequiredPanel)
        .Field("watchvideoForCoinsButton", &D::watchvideoForCoinsButton)
        .Field("perviousObject", &D::perviousObject)
        .Field("isReadyForPurchase", &D::isReadyForPurchase)
        .Method("ShowDog", &D::ShowDog)
        .Method("SetLevelValue", &D::SetLevelValue)
        .Method("OnTryClicked", &D::OnTryClicked)
        .Method("OffNoCash", &D::OffNoCash)
        .Method("OnNextPressed", &D::OnNextPressed)
        .Method("OnBackPressed", &D::OnBackPressed)
        .Method("UnlockDog", &D::UnlockDog)
        .Method("UnlockedOnWatchVideo", &D::UnlockedOnWatchVideo)
        .Method("GiveVideoReward", &D::GiveVideoReward)
        .Method("OnTrainSelectClickedChallenge", &D::OnTrainSelectClickedChallenge)
        .Method("OnTrainSelectClickedCoin", &D::OnTrainSelectClickedCoin)
        .Method("OnTrainSelectClickedTraining", &D::OnTrainSelectClickedTraining)
        .Method("LoadGamePlay", &D::LoadGamePlay)
        .Method("OnTrainSelectionBackBttnClicked", &D::OnTrainSelectionBackBttnClicked)
        .Method("RedirectToDogSelection", &D::RedirectToDogSelection)
        .Method("OnMainMenuPlayClicked", &D::OnMainMenuPlayClicked)
        .Method("BackToMainCanvas", &D::BackToMainCanvas)
        .Method("BackFromLevelScreen", &D::BackFromLevelScreen)
        .Method("OnModeSelectionBackClicked", &D::OnModeSelectionBackClicked)
        .Method("OnLevelSelectionBackClicked", &D::OnLevelSelectionBackClicked)
        .Method("OnTrainSelectionBackClicked", &D::OnTrainSelectionBackClicked)
        .Method("OnModeSelection", &D::OnModeSelection)
        .Method("Ps_PlayEvent", &D::Ps_PlayEvent)
        .Method("SelectDogPlay", &D::SelectDogPlay)
        .Method("TurnOffDustParricles", &D::TurnOffDustParricles)
        .Method("Offsuccess", &D::Offsuccess)
        .Method("TryTrainOnVideo", &D::TryTrainOnVideo)
        .Method("UnlockOnVideo", &D::UnlockOnVideo);
    // The numbers 7 and 12 must match the placements that TryTrainOnVideo and UnlockOnVideo
    // request. The instance is looked up when the reward arrives, because the menu that asked may
    // be gone by then.
    Data::grants[7] = [] {
        if (DogSelectionManager::instance) DogSelectionManager::instance->OnTryClicked();
    };
    Data::grants[12] = [] {
        if (DogSelectionManager::instance) DogSelectionManager::instance->UnlockedOnWatchVideo();
    };
}

// The number in the key is one above the index: train 1 gives "train2Tried" and train 7 gives
// "train8Tried". Index 0 and those above 7 have no try and get an empty key.
std::string DogSelectionManager::TryKeyOf(int trainIndex) {
    if (trainIndex < 1 || trainIndex > 7) return "";
    return "train" + std::to_string(trainIndex + 1) + "Tried";
}

namespace {
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
bool Unlocked(int index) {
    const char* key = PrefsManager::PlayerKeyOf(index);
    // An index without a key counts as locked, and the store is not asked.
    return *key && PlayerPrefs::GetInt(key, 0) == 1;
}
}  // namespace

// Null stands for both an index out of range and an empty slot, so callers need a single test.
GameObject* DogSelectionManager::Entry(const std::vector<Ref<GameObject>>& list, int index) const {
    // Indices come from saved values and buttons: one without an entry is skipped, never read.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)].get();
}

// The overlay is taken to be the panel's first child, so the order of the children in the scene
// matters.
void DogSelectionManager::HideLockOverlay(int index) {
    GameObject* panel = Entry(selectedDogPanel, index);
    if (panel && panel->transform->childCount() > 0) panel->transform->GetChild(0)->gameObject->SetActive(false);
}

void DogSelectionManager::RefreshCoins() {
    if (coinText) coinText->text = std::to_string(PrefsManager::GetCoinsValue());
}

void DogSelectionManager::Awake() { instance = this; }

void DogSelectionManager::OnDestroy() {
    // An instance that has already replaced this one in Awake is left in place.
    if (instance == this) instance = nullptr;
}

void DogSelectionManager::OnEnable() {
    // Any granted reward closes the not-enough-coins notice.
    rewardListener_ = Data::OnRewardedUser.AddListener([this] { OffNoCash(); }, this);
}

void DogSelectionManager::OnDisable() {
    if (rewardListener_) Data::OnRewardedUser.RemoveListener(rewardListener_);
    rewardListener_ = 0;
}

// Draws the coins and locks from the stored values and puts the arrows in the state of the first
// train: next shown, back hidden.
void DogSelectionManager::Start() {
    AdCalls::HideBanner();
    RefreshCoins();
    RefreshLocks();
    Show(nextBtn, true);
    Show(backBtn, false);
    Show(enviroment, true);
    // A try lasts until the menu scene is entered again.
    for (int i = 1; i <= 7; ++i) PlayerPrefs::SetInt(TryKeyOf(i), 0);
}

void DogSelectionManager::RefreshLocks() {
    // Train 0 is not visited: it has no try and ShowDog gives it Play at once. An index past the
    // panels is harmless, as Entry returns null for it.
    for (int i = 1; i <= kTrains; ++i) {
        if (!Unlocked(i)) continue;
        HideLockOverlay(i);
        Show(lockSprite, false);
    }
}

// Polled each frame, so coins changed by a reward elsewhere show up without a call to this class.
void DogSelectionManager::Update() { RefreshCoins(); }

// Puts one train on show. It does not move selectedDogValue or the arrows; the callers keep those
// in step.
void DogSelectionManager::ShowDog(int val) {
    ActiveDog = val;
    if (Camera* cam = Camera::main())
        if (auto* follow = cam->GetComponent<SmoothFollow>()) {
            if (val >= 0 && val < static_cast<int>(Bikes.size())) follow->target = Bikes[static_cast<size_t>(val)];
        }
    Show(dustParticles, true);
    const std::string tryKey = TryKeyOf(val);
    // A locked train from 1 to 7 that has not been tried offers the try button; otherwise Play is
    // shown. Train 3 while locked offers a try, and once "train4Tried" is 1 it offers Play.
    if (val >= 1 && val <= 7 && !Unlocked(val) && PlayerPrefs::GetInt(tryKey, 0) == 0) {
        Show(Play, false);
        Show(tryButton, true);
    } else {
        Show(lockSprite, false);
        Show(Play, true);
        Show(tryButton, false);
    }
    // Everything is hidden before the chosen train is shown, so it does not matter which one was
    // on show before.
    for (int i = 0; i < kTrains; ++i) {
        if (GameObject* model = Entry(selectedDogArray, i)) model->SetActive(false);
        if (GameObject* panel = Entry(selectedDogPanel, i)) panel->SetActive(false);
    }
    // The choice is stored as soon as a train is shown, not when Play is pressed, so browsing
    // alone changes it.
    PrefsManager::SetSelectedPlayerValue(val);
    if (GameObject* model = Entry(selectedDogArray, val)) model->SetActive(true);
    if (perviousObject) {
        Destroy(perviousObject.get());
        // Emptied along with the destruction, so the next call does not destroy it again.
        perviousObject = nullptr;
    }
    if (GameObject* panel = Entry(selectedDogPanel, val)) panel->SetActive(true);
    if (val >= 0 && val < static_cast<int>(SpecificationValue.size())) {
        const std::vector<int>& values = SpecificationValue[static_cast<size_t>(val)].Values;
        // Ends at the shorter list: spare bars keep their old value, and spare numbers are not
        // shown.
        for (size_t j = 0; j < sp_bar.size() && j < values.size(); ++j)
            if (GameObject* bar = sp_bar[j].get())
                if (auto* fill = bar->GetComponent<filled>()) fill->SetEndpoint(values[j]);
    }
    // In the other modes the panel is left as it is, shown or hidden.
    const std::string mode = PrefsManager::GetGameMode();
    if (mode == "Training" || mode == "Free") Show(specialTrainRequiredPanel, false);
}

// Sets the shown train, the step position and the arrows together; if they disagreed, the next
// press would jump to an unexpected train.
void DogSelectionManager::ShowFirstTrain() {
    ShowDog(0);
    selectedDogValue = 0;
    Show(nextBtn, true);
    Show(backBtn, false);
}

// The level is stored before the train screen opens. The time scale goes back to 1 in case the
// menu was reached from a paused or slowed game.
void DogSelectionManager::SetLevelValue(int lValue) {
    SoundManager::ClickSound();
    PrefsManager::SetCurrentLevel(lValue);
    Show(levelSelectionCanvas, false);
    Show(dogSelectionCanvas, true);
    Time::timeScale = 1.0f;
    ShowFirstTrain();
}

void DogSelectionManager::AddListenersOnTrainSelectButton() {
    Button* button = Play ? Play->GetComponent<Button>() : nullptr;
    if (!button) return;
    // Without this, each call would add one more listener and a single press would start the game
    // several times. In a mode that is none of the three below, the button is left without an
    // action.
    button->onClick.RemoveAllListeners();
    const std::string mode = PrefsManager::GetGameMode();
    if (mode == "Challenge") button->onClick.AddListener([this] { OnTrainSelectClickedChallenge(); }, this);
    if (mode == "Free") button->onClick.AddListener([this] { OnTrainSelectClickedCoin(); }, this);
    if (mode == "Training") button->onClick.AddListener([this] { OnTrainSelectClickedTraining(); }, this);
}

void DogSelectionManager::AddListenerOnBackButtonTrainSelection() {
    if (!backBttnTrainSelection) return;
    backBttnTrainSelection->onClick.RemoveAllListeners();
    backBttnTrainSelection->onClick.AddListener([this] { OnTrainSelectionBackBttnClicked(); }, this);
}

// The text is set before the panel is shown, and the lookup takes in inactive children because the
// panel may still be hidden. Without a panel the message is dropped.
void DogSelectionManager::ShowMessage(const std::string& text) {
    if (!successPannel) return;
    if (Text* label = successPannel->GetComponentInChildren<Text>(true)) label->text = text;
    successPannel->SetActive(true);
    Invoke(&DogSelectionManager::Offsuccess, 3.0f);
}

// Grants a try of the train on show; it unlocks nothing. Storing the mark makes ShowDog offer Play
// again when the player browses away and comes back.
void DogSelectionManager::OnTryClicked() {
    Show(tryButton, false);
    Show(lockSprite, false);
    Show(Play, true);
    if (ActiveDog >= 1 && ActiveDog <= 7) PlayerPrefs::SetInt(TryKeyOf(ActiveDog), 1);
    if (successPannel) {
        // Under the canvas that is showing: the level selection is hidden while a train is shown,
        // and a message there would never be seen.
        GameObject* host = levelSelectionCanvas && levelSelectionCanvas->activeInHierarchy()
                               ? levelSelectionCanvas.get()
                               : dogSelectionCanvas.get();
        if (host) {
            // Moved without keeping its world pose, then reset to the centre and unit scale, so
            // the message lies the same way under either canvas.
            successPannel->transform->SetParent(host->transform, false);
            successPannel->transform->localPosition = Vector3{};
            successPannel->transform->localRotation = Quaternion{};
            successPannel->transform->localScale = Vector3{1, 1, 1};
        }
    }
    ShowMessage("Congratulations! You can try this train");
    HideLockOverlay(ActiveDog);
}

void DogSelectionManager::OffNoCash() { Show(notCash, false); }

void DogSelectionManager::OnNextPressed() {
    Show(dustParticles, false);
    SoundManager::ClickSound();
    // The last train is the end: one more step would store a train that has no model.
    if (selectedDogValue < kTrains - 1) {
        ++selectedDogValue;
        ShowDog(selectedDogValue);
        // The step that reaches the last train hides the next arrow; any step forward means there
        // is a train to go back to.
        Show(nextBtn, selectedDogValue != kTrains - 1);
        Show(backBtn, true);
    }
    RestartSelectionSound();
}

void DogSelectionManager::OnBackPressed() {
    Show(dustParticles, false);
    SoundManager::ClickSound();
    // Train 0 is the lower end, and the step that reaches it hides the back arrow.
    if (selectedDogValue > 0) {
        --selectedDogValue;
        ShowDog(selectedDogValue);
        Show(nextBtn, true);
        Show(backBtn, selectedDogValue != 0);
        if (selectedDogValue != 0) Debug::Log("Called" + std::to_string(selectedDogValue));
    }
    RestartSelectionSound();
}

// Quick presses cancel the pending horn, so it sounds once, half a second after the last press.
void DogSelectionManager::RestartSelectionSound() {
    StopCoroutine(soundRoutine_);
    soundRoutine_ = StartCoroutine(SelectionSound());
}

// Lowers the effects volume, waits, then sounds the horn. The sound manager is fetched again after
// the wait, as it may have gone in the meantime.
Routine DogSelectionManager::SelectionSound() {
    if (SoundManager* s = SoundManager::Instance)
        if (AudioSource* fx = s->effectsChannel()) fx->volume = 0.5f;
    co_await WaitForSeconds{0.5f};
    if (SoundManager* s = SoundManager::Instance) s->PlayTrainhornOnSelection();
    // The two seconds until full volume are counted from the latest horn, so an older countdown is
    // dropped.
    StopCoroutine(volumeRoutine_);
    volumeRoutine_ = StartCoroutine(VolumeBack());
}

// A routine of its own, so that stopping the horn's routine on the next press does not cancel the
// return to full volume.
Routine DogSelectionManager::VolumeBack() {
    co_await WaitForSeconds{2.0f};
    if (SoundManager* s = SoundManager::Instance)
        if (AudioSource* fx = s->effectsChannel()) fx->volume = 1.0f;
}

// dogVal is the price in coins, not a train; the train bought is ActiveDog.
void DogSelectionManager::UnlockDog(int dogVal) {
    SoundManager::ClickSound();
    const char* key = PrefsManager::PlayerKeyOf(ActiveDog);
    const bool buyable = ActiveDog >= 1 && ActiveDog <= 10 && *key;
    if (buyable && Unlocked(ActiveDog)) {
        // Unlocked since the locks were drawn (a daily reward): nothing to pay.
        RefreshLocks();
        Show(Play, true);
        Show(tryButton, false);
        return;
    }
    // A negative price counts as 0; otherwise subtracting it below would add coins.
    const int price = std::max(dogVal, 0);
    // Having exactly the price is enough: 500 coins buy a train at 500 and leave 0. A train
    // outside 1 to 10, or one without a key, lands in the notice below whatever the purse holds.
    if (buyable && PrefsManager::GetCoinsValue() >= price) {
        PlayerPrefs::SetInt(key, 1);
        HideLockOverlay(ActiveDog);
        PrefsManager::AddCoins(-price);
        Success_purchase();
        Show(tryButton, false);
    } else {
        Show(notCash, true);
    }
}

// Shared by the purchase with coins and the unlock by video; both store the unlock before they
// come here.
void DogSelectionManager::Success_purchase() {
    isReadyForPurchase = true;
    ShowMessage("Train unlocked successfully.");
    Show(lockSprite, false);
    Show(Play, true);
    RefreshCoins();
}

// Writes the same key as a purchase, so the train stays unlocked, unlike a try, which Start wipes.
// No coins are taken.
void DogSelectionManager::UnlockedOnWatchVideo() {
    SoundManager::ClickSound();
    if (ActiveDog < 1 || ActiveDog > 7) return;
    PlayerPrefs::SetInt(PrefsManager::PlayerKeyOf(ActiveDog), 1);
    HideLockOverlay(ActiveDog);
    Success_purchase();
}

void DogSelectionManager::GiveVideoReward() {
    // The amount is repeated in the message text, so the two have to be changed together.
    PrefsManager::AddCoins(500);
    ShowMessage("    You are rewarded 500 coins.");
    RefreshCoins();
}

void DogSelectionManager::StartGame() {
    Show(LOADING, true);
    // Time must run normally in the level, whatever scale the menu was left with.
    Time::timeScale = 1.0f;
    SceneLoaderKit::LoadSceneUnder(LOADING.get(), "SampleScene");
}

// The three modes keep separate entry points for the Play button's listeners, though they all
// start the same scene.
void DogSelectionManager::OnTrainSelectClickedChallenge() { StartGame(); }
void DogSelectionManager::OnTrainSelectClickedCoin() { StartGame(); }
void DogSelectionManager::OnTrainSelectClickedTraining() { StartGame(); }
// Unlike StartGame, this neither shows the loading screen nor resets the time scale.
void DogSelectionManager::LoadGamePlay() { SceneLoaderKit::LoadSceneUnder(LOADING.get(), "SampleScene"); }

void DogSelectionManager::OnTrainSelectionBackBttnClicked() {
    const std::string mode = PrefsManager::GetGameMode();
    // In an unknown mode the press does nothing, so the player is not left with every canvas
    // hidden.
    if (mode != "Challenge" && mode != "Free" && mode != "Training") return;
    Show(dogSelectionCanvas, false);
    Show(levelSelectionCanvas, true);
    // Challenge goes back to the levels alone; Free and Training also bring up the mode choice.
    if (mode != "Challenge") Show(modeselectionCanvas, true);
}

// Goes from the main menu straight to the trains, without passing the level screen, and always
// starts at train 0.
void DogSelectionManager::RedirectToDogSelection() {
    SoundManager::ClickSound();
    Show(dogSelectionCanvas, true);
    Show(menuCanvas, false);
    Time::timeScale = 1.0f;
    ShowFirstTrain();
}

void DogSelectionManager::OnMainMenuPlayClicked() {
    SoundManager::ClickSound();
    Show(menuCanvas, false);
    Show(levelSelectionCanvas, true);
}

void DogSelectionManager::BackToMainCanvas() {
    SoundManager::ClickSound();
    Show(dogSelectionCanvas, false);
    Show(menuCanvas, true);
}

// The train on show stays as it was, because ShowDog is not called on this way.
void DogSelectionManager::BackFromLevelScreen() {
    SoundManager::ClickSound();
    Show(levelSelectionCanvas, false);
    Show(dogSelectionCanvas, true);
}

void DogSelectionManager::OnModeSelectionBackClicked() {
    SoundManager::ClickSound();
    Show(levelSelectionCanvas, false);
    Show(menuCanvas, true);
}

// Only brings the mode canvas up; the level canvas is not hidden here.
void DogSelectionManager::OnLevelSelectionBackClicked() {
    SoundManager::ClickSound();
    Show(modeselectionCanvas, true);
}

void DogSelectionManager::OnTrainSelectionBackClicked() {
    SoundManager::ClickSound();
    Show(levelSelectionCanvas, true);
}

void DogSelectionManager::OnModeSelection() {
    Show(modeselectionCanvas, true);
    Show(watchvideoForCoinsButton, true);
}

void DogSelectionManager::Ps_PlayEvent() {
    SoundManager::ClickSound();
    // RefreshCoins writes only coinText, so the level screen's own label is filled in here, just
    // before that screen opens.
    if (ls_cointext) ls_cointext->text = std::to_string(PrefsManager::GetCoinsValue());
    SelectDogPlay();
}

void DogSelectionManager::SelectDogPlay() {
    SoundManager::ClickSound();
    Show(dogSelectionCanvas, false);
    Show(levelSelectionCanvas, true);
    bool any = false;
    // Looks through trains 1 to 10. The lock picture is hidden here only when none of them is
    // unlocked and train 1 is the one on show.
    for (int i = 1; i <= 10; ++i) any = any || Unlocked(i);
    if (!any && ActiveDog == 1) Show(lockSprite, false);
}

// Also the timed end of a message, through Offsuccess, so dust still showing when a message
// expires goes with it.
void DogSelectionManager::TurnOffDustParricles() {
    Show(dustParticles, false);
    Show(successPannel, false);
}

void DogSelectionManager::Offsuccess() { TurnOffDustParricles(); }

void DogSelectionManager::TryTrainOnVideo() { RequestVideo(7); }

void DogSelectionManager::UnlockOnVideo() { RequestVideo(12); }

void DogSelectionManager::RequestVideo(int placement) {
    // Without an ad manager the request would end in silence, so the player is told instead.
    if (!AdCalls::HasAdsManager()) {
        Toast::Show("No video available right now");
        return;
    }
    // Set before the ad is shown, so the placement is already known when the reward comes in.
    Data::AdType = placement;
    AdCalls::ShowRewardedAd();
}
