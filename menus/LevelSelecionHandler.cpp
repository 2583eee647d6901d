/*
 * Runs the mode panel: a choice is written to the progress store, then either a level list or the
 * train showroom opens. Challenge goes through ModeSelected to its level list, while Training and
 * Free pass an unlock check in FreeMode and continue in EnterMode or show an error. A video can
 * lift either lock; isCoinmodeClick carries which of the two was pressed last from FreeMode to the
 * reward, which then sets the matching unlock flag.
 */
#include "menus/LevelSelecionHandler.h"

#include "analytics/Data.h"
#include "common/SoundManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kits/UIShine.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toast.h"
#include "menus/AdCalls.h"
#include "menus/DogSelectionManager.h"
#include "progress/PrefsManager.h"

void LevelSelecionHandler::Register() {
    using L = LevelSelecionHandler;
    ComponentRegistry::Register<L>("LevelSelecionHandler")
        .Field("Levels", &L::Levels)
        .Field("LevelContent", &L::LevelContent)
        .Field("Modes", &L::Modes)
        .Field("errorOnMode", &L::errorOnMode)
        .Field("coinsValue", &L::coinsValue)
        .Field("isCoinmodeClick", &L::isCoinmodeClick)
        .Method("ChallangeMode", &L::ChallangeMode)
        .Method("ModeSelected", &L::ModeSelected)
        .Method("FreeMode", &L::FreeMode)
        .Method("UnlockModeOnVideo", &L::UnlockModeOnVideo)
        .Method("CoinsModeUnlockedOnRewAd", &L::CoinsModeUnlockedOnRewAd)
        .Method("HideError", &L::HideError);
    // Slot 11 is the number UnlockModeOnVideo puts in AdType, so the two must change together. The
    // handler is looked up when the grant runs, not captured here, and without one the grant does
    // nothing.
    Data::grants[11] = [] {
        if (LevelSelecionHandler::Instance) LevelSelecionHandler::Instance->CoinsModeUnlockedOnRewAd();
    };
}

void LevelSelecionHandler::Awake() {
    HighlightCurrentLevel();
    if (!Instance) Instance = this;
}

void LevelSelecionHandler::OnDestroy() {
    // Awake keeps the first handler, so a later one must not clear the pointer when it goes.
    if (Instance == this) Instance = nullptr;
}

void LevelSelecionHandler::HighlightCurrentLevel() {
    // The stored level counts from 1 and the list from 0: a value of 3 shines entry 2. A value
    // past the list shines nothing.
    const int index = PrefsManager::GetLevelLocking() - 1;
    if (index < 0 || index >= static_cast<int>(LevelContent.size())) return;
    if (GameObject* button = LevelContent[static_cast<size_t>(index)].get())
        if (auto* shine = button->GetComponent<UIShine>()) shine->SetEnabled(true);
}

void LevelSelecionHandler::Update() {
    if (coinsValue) coinsValue->text = std::to_string(PrefsManager::GetCoinsValue());
}

void LevelSelecionHandler::ChallangeMode(int modselect) {
    SoundManager::ClickSound();
    ModeSelected(modselect);
    if (DogSelectionManager* screen = DogSelectionManager::instance) {
        screen->AddListenersOnTrainSelectButton();
        screen->AddListenerOnBackButtonTrainSelection();
    }
}

void LevelSelecionHandler::ModeSelected(int modselect) {
    SoundManager::ClickSound();
    if (Modes) Modes->SetActive(false);
    PrefsManager::SetGameMode("Challenge");
    PrefsManager::SetLevelMode(modselect);
    // The list is picked by the value read back from the store, and an index without an entry
    // opens none.
    const int set = PrefsManager::GetLevelMode();
    if (set >= 0 && set < static_cast<int>(Levels.size()) && Levels[static_cast<size_t>(set)])
        Levels[static_cast<size_t>(set)]->SetActive(true);
}

void LevelSelecionHandler::ShowError(const char* message) {
    if (!errorOnMode) return;
    Transform* t = errorOnMode->transform;
    // The message label is expected on the first child of the panel's first child; without it the
    // panel still opens, its text unchanged.
    if (t->childCount() > 0 && t->GetChild(0)->childCount() > 0)
        if (Text* label = t->GetChild(0)->GetChild(0)->gameObject->GetComponent<Text>()) label->text = message;
    errorOnMode->SetActive(true);
}

void LevelSelecionHandler::HideError() {
    if (errorOnMode) errorOnMode->SetActive(false);
}

// Both settings are stored before the showroom is looked up, so they hold even when there is none.
void LevelSelecionHandler::EnterMode(int coinMode, const char* mode) {
    PrefsManager::SetCoinMode(coinMode);
    PrefsManager::SetGameMode(mode);
    DogSelectionManager* screen = DogSelectionManager::instance;
    if (!screen) return;
    if (screen->levelSelectionCanvas) screen->levelSelectionCanvas->SetActive(false);
    if (screen->dogSelectionCanvas) screen->dogSelectionCanvas->SetActive(true);
    screen->ShowFirstTrain();
    screen->AddListenersOnTrainSelectButton();
    screen->AddListenerOnBackButtonTrainSelection();
}

void LevelSelecionHandler::FreeMode(bool iscoin) {
    isCoinmodeClick = false;
    SoundManager::ClickSound();
    if (!iscoin) {
        // Training opens from a stored level of 6 up, or at any level once its video flag is 1.
        if (PrefsManager::GetLevelLocking() > 5 || PrefsManager::GetUnlockTrainingMode() == 1)
            EnterMode(0, "Training");
        else
            ShowError(kTrainingLocked);
        return;
    }
    if (PrefsManager::GetUnlockCoinMode() != 0)
        EnterMode(1, "Free");
    else
        ShowError(kFreeLocked);
    // Set on the locked path too, since the reward reads it later to tell Free from Training.
    isCoinmodeClick = true;
}

void LevelSelecionHandler::UnlockModeOnVideo() {
    if (!AdCalls::HasAdsManager()) {
        // A failed request shows why, and the lock message stays.
        Toast::Show("No video available right now");
        return;
    }
    Data::AdType = 11;
    AdCalls::ShowRewardedAd();
}

// Only lifts the lock and closes the message; the player enters the mode by pressing its button
// again. Clearing the flag makes a further reward without a new press count for Training.
void LevelSelecionHandler::CoinsModeUnlockedOnRewAd() {
    HideError();
    if (isCoinmodeClick) {
        isCoinmodeClick = false;
        PrefsManager::SetUnlockCoinMode(1);
    } else {
        PrefsManager::SetUnlockTrainingMode(1);
    }
}
