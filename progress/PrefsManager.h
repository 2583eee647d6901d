#pragma once
// The game's names, types and defaults for everything it remembers between runs. Every getter
// reads the preference store and every setter writes it at once; nothing is cached here.
#include <string>

#include "engine/core/Component.h"

class PrefsManager : public Component {
public:
    static void Register();

    static constexpr const char* level = "LEVEL";
    static constexpr const char* selectedPlayer = "SELECTEDPlayer";
    static constexpr const char* coinsEarned = "COINSEARNED";
    static constexpr const char* playerOne = "playerOne";
    static constexpr const char* playerTwo = "playerTwo";
    static constexpr const char* playerThree = "playerThree";
    static constexpr const char* playerFour = "playerFour";
    static constexpr const char* playerFive = "playerFIve";  // the saved key has a capital I
    static constexpr const char* playerSix = "playerSix";
    static constexpr const char* playerSeven = "playerSeven";
    static constexpr const char* playerEight = "playerEight";
    static constexpr const char* playerNine = "playerNine";
    static constexpr const char* playerTen = "playerTen";
    static constexpr const char* playerEleven = "playerEleven";
    static constexpr const char* Sounds = "sounds";
    static constexpr const char* unlockLevel = "UNLOCKLEVEL";
    static constexpr const char* unlockLevelSnow = "UNLOCKLEVELSNOW";
    static constexpr const char* unlockLevelDesert = "UNLOCKLEVELDESERT";
    static constexpr const char* gameMode = "Mode";
    static constexpr const char* coinMode = "CoinMode";
    static constexpr const char* UnlockcoinMode = "UnlockCoinMode";
    static constexpr const char* gameQuality = "Quality";
    static constexpr const char* controlls = "Controls";
    static constexpr const char* Modes = "selectMode";
    static constexpr const char* PrivacyPolicy = "policy";
    static constexpr const char* Experiance = "experiance";
    static constexpr const char* ComeFromSplash = "ComeFromSplash";
    // Keys other classes use directly.
    static constexpr const char* RemoveAds = "RemoveAds";
    static constexpr const char* UnlockAllLevels = "UnlockAllLevels";      // float
    static constexpr const char* UnlockAllVehicles = "UnlockAllVehicles";  // float
    static constexpr const char* GetWatchVideo = "GetWatchVideo";          // followed by the offer number
    // Static fields holding their own names.
    static inline const std::string comingFromLevelCompletion = "comingFromLevelCompletion";
    static inline const std::string unlockTrainingMode = "unlockTrainingMode";
    static inline const std::string rateUsValue = "rateUsValue";

    // Writes 0 to "comingFromLevelCompletion" when the key is absent.
    void Awake() override;

    static int GetCurrentLevel();
    static void SetCurrentLevel(int levelValue);
    static int GetSelectedPlayerValue();
    static void SetSelectedPlayerValue(int selectedPlayerVal);
    // Counters read from a save can hold anything: a stored value outside its range (coins and
    // experience below 0, an unlocked level below 1, a sound volume outside 0..1 or NaN) is
    // clamped, written back and reported in one log line. Adding saturates at the int range.
    static int GetCoinsValue();
    static void SetCoinsValue(int coinsValue);
    static void AddCoins(int amount);

    static int GetPlayerOneState();
    static void SetPlayerOneState(int PlayerVal);
    static int GetPlayerTwoState();
    static void SetPlayerTwoState(int PlayerVal);
    static int GetPlayerThreeState();
    static void SetPlayerThreeState(int PlayerVal);
    static int GetPlayerFourState();
    static void SetPlayerFourState(int PlayerVal);
    static int GetPlayerFiveState();
    static void SetPlayerFiveState(int PlayerVal);
    static int GetPlayerSixState();
    static void SetPlayerSixState(int PlayerVal);
    static int GetPlayerSevenState();
    static void SetPlayerSevenState(int PlayerVal);
    static int GetPlayerEightState();
    static void SetPlayerEightState(int PlayerVal);
    static int GetPlayerNineState();
    static void SetPlayerNineState(int PlayerVal);
    static int GetPlayerTenState();
    static void SetPlayerTenState(int PlayerVal);
    static int GetPlayerElevenState();
    static void SetPlayerElevenState(int PlayerVal);
    // Unlock key of train index 1..11 ("" for 0 and anything else).
    static const char* PlayerKeyOf(int trainIndex);

    static float GetSound();
    static void SetSound(float AdValue);
    static int GetLevelLocking();
    static void SetLevelLocking(int levelValue);
    static int GetSnowLevelLocking();
    static void SetSnowLevelLocking(int levelValue);
    static int GetDesertLevelLocking();
    static void SetDesertLevelLocking(int levelValue);
    // The stored default, none of the modes; a stored name that is no mode reads as it.
    static constexpr const char* kNoMode = "free";
    static std::string GetGameMode();
    static void SetGameMode(const std::string& gamemode);
    static int GetLevelMode();
    static void SetLevelMode(int modeValue);
    static int GetCoinMode();
    static void SetCoinMode(int coinModeValue);
    static int GetUnlockCoinMode();
    static void SetUnlockCoinMode(int value);
    static int GetUnlockTrainingMode();
    static void SetUnlockTrainingMode(int value);
    static int GetGameQuality();
    static void SetGameQuality(int qualityValue);
    static int GetControlls();
    static void SetControlls(int controlValue);
    static int GetPrivacyPolicy();
    static void SetPrivacyPolicy(int policyValue);
    static int GetExperiance();
    static void SetExperiance(int experianceValue);
    static void AddExperiance(int amount);
    static int GetComeFromSplash();
    static void SetComeFromSplash(int value);
    // Each level's record, "BESTTIME<n>" (whole seconds, 0: not won yet) and "STARS<n>" (0 to 3).
    static constexpr const char* bestTime = "BESTTIME";
    static constexpr const char* levelStars = "STARS";
    static int GetBestTime(int level);
    static int GetLevelStars(int level);
    // A won level: keeps the shorter time and the higher rating of this run and the stored ones.
    static void RecordLevelResult(int level, int seconds, int stars);

    // Writes 0 first when the key is absent.
    static int GetRateUs();
    static void SetRateUs(int value);

    static void UnLockAllVehicle();
};
