#pragma once
// The first screen of the menu scene: coin balance, settings (volume, mute, quality, controls),
// privacy and exit dialogs, the store and privacy links, the way to the modes, and the daily
// rewards granted for the day the calendar reports.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/RunStatic.h"

class GameObject;
class Slider;
class Text;

class MainMenuManager : public Component {
public:
    static void Register();
    static inline SceneInstance<MainMenuManager> instance;

    Ref<GameObject> soundOn, soundOff;
    Ref<GameObject> ExitDialog;
    Ref<GameObject> settingPannel;
    Ref<GameObject> Modes;
    Ref<GameObject> rewarded;
    Ref<GameObject> lMark, MMark, HMark;
    Ref<GameObject> arrow, stering, tild;
    Ref<GameObject> PrivacyDialog;
    Ref<Text> CoinText;
    Ref<Slider> volume_value;
    bool isStart = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    void QuitBtnEvent();
    void Yes();
    void No();
    void ShowConformSettingsPanel();
    void BackfromSettingPannel();
    void ShowModeSelection();
    void MoreGamesEvent();
    void RateUsButtonEvent();
    void Visitwebsite();
    void MuteEvent();
    void UnMuteEvent();
    void SettingVolume();
    void SetGraphicQuality(int value);
    void SetControlls(int value);
    void AcceptPolicy();
    void CloseAds(GameObject* objectHide);
    // CloseAds for a scene binding, which names the object by path.
    void CloseAdsAt(const std::string& objectPath);
    void RewardedToUser();
    void offitagain();
    void ClickSound();
    void ButtonSound();

    // The daily-reward handler: grants the reward of the day the calendar reports.
    void Claim(int Day);

private:
    void SetSoundSources(bool on);
    uint32_t claimListener_ = 0;
};
