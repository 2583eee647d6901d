/*
 * Backs the main menu: buttons, sliders and toggles bound in the scene land in handlers that
 * switch optional scene objects and store choices through PrefsManager. Start restores the saved
 * choices through the same setters the buttons use, with isStart telling those setters not to
 * click. The coin label is read again from the preferences every frame, so code that grants coins
 * never has to touch it. Daily rewards come in through a DailyRewards listener held from OnEnable
 * to OnDisable, and end in Claim.
 */
#include "menus/MainMenuManager.h"

#include "common/SoundManager.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/kits/DailyRewards.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "menus/AdCalls.h"
#include "menus/DogSelectionManager.h"
#include "menus/StoreLinks.h"
#include "progress/PrefsManager.h"

// The strings are the names a scene binds to, so renaming one here breaks scenes that use it,
// while the C++ member may be renamed freely. "CloseAds" leads to CloseAdsAt, because a binding
// passes an object path and not a pointer.
void MainMenuManager::Register() {
    ComponentRegistry::Register<MainMenuManager>("MainMenuManager")
        .Field("soundOn", &MainMenuManager::soundOn)
        .Field("soundOff", &MainMenuManager::soundOff)
        .Field("ExitDialog", &MainMenuManager::ExitDialog)
        .Field("settingPannel", &MainMenuManager::settingPannel)
        .Field("Modes", &MainMenuManager::Modes)
        .Field("rewarded", &MainMenuManager::rewarded)
        .Field("lMark", &MainMenuManager::lMark)
        .Field("MMark", &MainMenuManager::MMark)
        .Field("HMark", &MainMenuManager::HMark)
        .Field("arrow", &MainMenuManager::arrow)
        .Field("stering", &MainMenuManager::stering)
        .Field("tild", &MainMenuManager::tild)
        .Field("PrivacyDialog", &MainMenuManager::PrivacyDialog)
        .Field("CoinText", &MainMenuManager::CoinText)
        .Field("volume_value", &MainMenuManager::volume_value)
        .Method("QuitBtnEvent", &MainMenuManager::QuitBtnEvent)
        .Method("Yes", &MainMenuManager::Yes)
        .Method("No", &MainMenuManager::No)
        .Method("ShowConformSettingsPanel", &MainMenuManager::ShowConformSettingsPanel)
        .Method("BackfromSettingPannel", &MainMenuManager::BackfromSettingPannel)
        .Method("ShowModeSelection", &MainMenuManager::ShowModeSelection)
        .Method("MoreGamesEvent", &MainMenuManager::MoreGamesEvent)
        .Method("RateUsButtonEvent", &MainMenuManager::RateUsButtonEvent)
        .Method("Visitwebsite", &MainMenuManager::Visitwebsite)
        .Method("MuteEvent", &MainMenuManager::MuteEvent)
        .Method("UnMuteEvent", &MainMenuManager::UnMuteEvent)
        .Method("SettingVolume", &MainMenuManager::SettingVolume)
        .Method("SetGraphicQuality", &MainMenuManager::SetGraphicQuality)
        .Method("SetControlls", &MainMenuManager::SetControlls)
        .Method("AcceptPolicy", &MainMenuManager::AcceptPolicy)
        .Method("CloseAds", &MainMenuManager::CloseAdsAt)
        .Method("RewardedToUser", &MainMenuManager::RewardedToUser)
        .Method("ClickSound", &MainMenuManager::ClickSound)
        .Method("ButtonSound", &MainMenuManager::ButtonSound)
        .Method("Claim", &MainMenuManager::Claim);
}

void MainMenuManager::Awake() { instance = this; }

// Clears the shared pointer only while it still names this object. If another menu's Awake has
// already replaced it, that newer menu stays registered.
void MainMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The listener handle is kept so OnDisable can remove exactly this subscription; enabling twice in
// a row without it would grant a day's reward twice. The time scale goes back to 1 so that a scene
// left while paused or slowed does not carry over into the menu. The splash flag is used up here:
// a 1 hides both banners and becomes 0, so later enables skip that step.
void MainMenuManager::OnEnable() {
    claimListener_ = DailyRewards::onClaimPrize.AddListener([this](int day) { Claim(day); }, this);
    Time::timeScale = 1.0f;
    if (PrefsManager::GetComeFromSplash() == 1) {
        PrefsManager::SetComeFromSplash(0);
        AdCalls::HideBanner();
        AdCalls::HideMRecAdBanner();
    }
}

void MainMenuManager::OnDisable() {
    if (claimListener_) DailyRewards::onClaimPrize.RemoveListener(claimListener_);
    // Zero means "not subscribed", which is what the test above relies on if the menu is disabled
    // again.
    claimListener_ = 0;
}

// Order matters in the second half: isStart must be true before the two setters run, and
// SetControlls must come last because it clears the flag. With the calls swapped, restoring the
// quality would play a click as the menu opens.
void MainMenuManager::Start() {
    if (SoundManager* sound = SoundManager::Instance) sound->PlayAudio(sound->menuSound);
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    const float volume = PrefsManager::GetSound();
    AudioListener::SetVolume(volume);
    // Set without notifying, so that placing the handle does not count as the player moving it and
    // run a bound SettingVolume.
    if (volume_value) volume_value->SetValueWithoutNotify(volume);
    if (CoinText) CoinText->text = std::to_string(PrefsManager::GetCoinsValue());
    isStart = true;
    SetGraphicQuality(PrefsManager::GetGameQuality());
    SetControlls(PrefsManager::GetControlls());
    // A stored 0 means the policy has not been accepted yet; the dialog is switched either way,
    // whatever state the scene saved it in.
    if (PrivacyDialog) PrivacyDialog->SetActive(PrefsManager::GetPrivacyPolicy() == 0);
}

// Polled, so coins added by Claim, RewardedToUser or the store screen appear on the next frame
// without a call to this class.
void MainMenuManager::Update() {
    if (CoinText) CoinText->text = std::to_string(PrefsManager::GetCoinsValue());
}

void MainMenuManager::ClickSound() { SoundManager::ClickSound(); }
void MainMenuManager::ButtonSound() { SoundManager::ClickSound(); }

void MainMenuManager::QuitBtnEvent() {
    if (ExitDialog) ExitDialog->SetActive(true);
    ClickSound();
}

void MainMenuManager::Yes() { Application::Quit(); }

void MainMenuManager::No() {
    if (ExitDialog) ExitDialog->SetActive(false);
    ClickSound();
}

void MainMenuManager::ShowConformSettingsPanel() {
    if (settingPannel) settingPannel->SetActive(true);
    ClickSound();
}

void MainMenuManager::BackfromSettingPannel() {
    if (settingPannel) settingPannel->SetActive(false);
    ClickSound();
}

void MainMenuManager::ShowModeSelection() {
    if (Modes) Modes->SetActive(true);
    ClickSound();
}

// The second argument is not only for the log: with no address configured, the player reads "No
// developer page address is set in this build".
void MainMenuManager::MoreGamesEvent() {
    ClickSound();
    StoreLinks::Open(StoreLinks::DeveloperPage(), "developer page");
}

void MainMenuManager::RateUsButtonEvent() {
    ClickSound();
    StoreLinks::Open(StoreLinks::DetailsPage(), "store page");
}

void MainMenuManager::Visitwebsite() {
    ClickSound();
    StoreLinks::Open(StoreLinks::PrivacyPage(), "privacy page");
}

// Switches the AudioSource on the object tagged "SoundManager" and the one on its first child;
// further children are left alone. Without a tagged object nothing happens, and the callers still
// store their value.
void MainMenuManager::SetSoundSources(bool on) {
    GameObject* player = GameObject::FindWithTag("SoundManager");
    if (!player) return;
    if (auto* s = player->GetComponent<AudioSource>()) s->SetEnabled(on);
    if (player->transform->childCount() > 0)
        if (auto* s = player->transform->GetChild(0)->gameObject->GetComponent<AudioSource>()) s->SetEnabled(on);
}

// soundOn is the object shown while muted and soundOff the one shown while sound plays, so the two
// swap here and in UnMuteEvent. The stored 0 is what Start later applies as listener volume and
// slider position.
void MainMenuManager::MuteEvent() {
    SetSoundSources(false);
    if (soundOn) soundOn->SetActive(true);
    if (soundOff) soundOff->SetActive(false);
    PrefsManager::SetSound(0.0f);
}

void MainMenuManager::UnMuteEvent() {
    SetSoundSources(true);
    if (soundOn) soundOn->SetActive(false);
    if (soundOff) soundOff->SetActive(true);
    ClickSound();
    PrefsManager::SetSound(1.0f);
}

// Applies the volume at once and stores the same number, which Start reads back through GetSound.
void MainMenuManager::SettingVolume() {
    if (!volume_value) return;
    AudioListener::SetVolume(volume_value->value());
    PrefsManager::SetSound(volume_value->value());
}

// The levels with a mark are 1, 3 and 6: a value of 3 lights MMark and turns the other two off.
// Any other value leaves the marks as they were, but is still stored and applied. The click is
// skipped while Start restores the saved level.
void MainMenuManager::SetGraphicQuality(int value) {
    auto marks = [&](bool l, bool m, bool h) {
        if (lMark) lMark->SetActive(l);
        if (MMark) MMark->SetActive(m);
        if (HMark) HMark->SetActive(h);
    };
    if (value == 1) marks(true, false, false);
    if (value == 3) marks(false, true, false);
    if (value == 6) marks(false, false, true);
    PrefsManager::SetGameQuality(value);
    QualitySettings::SetQualityLevel(value, true);
    if (!isStart) ClickSound();
}

// Marks follow 0 for arrow, 1 for stering and 2 for tild; another value is stored without changing
// them. The click test has to stay above the line that clears isStart, or the restore done by
// Start would be heard as a press.
void MainMenuManager::SetControlls(int value) {
    if (!isStart) ClickSound();
    auto marks = [&](bool a, bool s, bool t) {
        if (arrow) arrow->SetActive(a);
        if (stering) stering->SetActive(s);
        if (tild) tild->SetActive(t);
    };
    if (value == 0) marks(true, false, false);
    if (value == 1) marks(false, true, false);
    if (value == 2) marks(false, false, true);
    isStart = false;
    PrefsManager::SetControlls(value);
}

// Stores the 1 that keeps Start from opening the dialog again.
void MainMenuManager::AcceptPolicy() {
    PrefsManager::SetPrivacyPolicy(1);
    if (PrivacyDialog) PrivacyDialog->SetActive(false);
}

void MainMenuManager::CloseAds(GameObject* objectHide) {
    if (objectHide) objectHide->SetActive(false);
    ClickSound();
}

// A path that finds no object gives CloseAds a null, which it accepts: nothing is hidden and the
// click still plays.
void MainMenuManager::CloseAdsAt(const std::string& objectPath) { CloseAds(GameObject::Find(objectPath)); }

// The message goes into the Text on the first child of `rewarded`, before the panel is shown. The
// 50 coins do not depend on the panel, so a scene without one still pays. After 2 seconds
// offitagain hides the panel.
void MainMenuManager::RewardedToUser() {
    if (rewarded) {
        if (rewarded->transform->childCount() > 0)
            if (Text* t = rewarded->transform->GetChild(0)->gameObject->GetComponent<Text>())
                t->text = "You are rewarded 50 Coins.";
        rewarded->SetActive(true);
    }
    PrefsManager::AddCoins(50);
    Invoke(&MainMenuManager::offitagain, 2.0f);
}

void MainMenuManager::offitagain() {
    if (rewarded) rewarded->SetActive(false);
}

// Coin days add to the balance (day 3 adds 5000 to whatever is there), while the other days set
// unlock states, so running those twice changes nothing more. Day 7 does both. A day outside 1 to
// 7 grants nothing, yet still reaches the lock refresh below.
void MainMenuManager::Claim(int Day) {
    Debug::Log("Day=" + std::to_string(Day));
    switch (Day) {
        case 1:
            PrefsManager::AddCoins(1000);
            break;
        case 2:
            PrefsManager::SetPlayerTwoState(1);
            break;
        case 3:
            PrefsManager::AddCoins(5000);
            break;
        case 4:
            PrefsManager::SetUnlockCoinMode(1);
            break;
        case 5:
            PrefsManager::AddCoins(20000);
            break;
        case 6:
            // Day 6 unlocks two players at once, three and six.
            PrefsManager::SetPlayerThreeState(1);
            PrefsManager::SetPlayerSixState(1);
            break;
        case 7:
            PrefsManager::AddCoins(50000);
            // This key holds an int, while the two unlock keys below hold floats; code that reads
            // them has to ask for the same type.
            PlayerPrefs::SetInt(PrefsManager::RemoveAds, 1);
            PlayerPrefs::Save();
            PrefsManager::SetLevelLocking(20);
            PlayerPrefs::SetFloat(PrefsManager::UnlockAllLevels, 1.0f);
            PrefsManager::UnLockAllVehicle();
            PlayerPrefs::SetFloat(PrefsManager::UnlockAllVehicles, 1.0f);
            break;
        default:
            break;
    }
    // The showroom drew its locks when the menu started; trains unlocked now must not stay for sale.
    if (DogSelectionManager::instance) DogSelectionManager::instance->RefreshLocks();
}
