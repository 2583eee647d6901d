/*
 * Maps typed getters and setters onto string keys in PlayerPrefs. Setters store what they are
 * given; checking happens on reading, where ClampedInt, GetSound and GetGameMode replace a bad
 * value, log it and write the replacement back, so a getter call may change the store. The
 * remaining getters return the stored value or a default. AddCoins, AddExperiance and
 * RecordLevelResult read through the repairing getters first, so their results build on values
 * already in range.
 */
#include "progress/PrefsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/serialization/ComponentRegistry.h"
#include "progress/Modes.h"

namespace {
// Returns the stored value when it lies in lo..hi, both ends included, otherwise the nearest end.
// A stored star count of 7 with the range 0..3 becomes 3, and -2 becomes 0.
int ClampedInt(const char* key, int fallback, int lo, int hi) {
    int v = PlayerPrefs::GetInt(key, fallback);
    if (v >= lo && v <= hi) return v;
    int clamped = Mathf::Clamp(v, lo, hi);
    Debug::LogWarning("PrefsManager: stored \"" + std::string(key) + "\" " + std::to_string(v) + " is outside " +
                      std::to_string(lo) + ".." + std::to_string(hi) + "; using " + std::to_string(clamped));
    // Storing the repaired value means the next read passes the range test and does not log again.
    PlayerPrefs::SetInt(key, clamped);
    return clamped;
}
}  // namespace

void PrefsManager::Register() { ComponentRegistry::Register<PrefsManager>("PrefsManager"); }

void PrefsManager::Awake() {
    // Writes when the key is absent and otherwise leaves a value set by an earlier scene or run
    // alone.
    if (!PlayerPrefs::HasKey(comingFromLevelCompletion)) PlayerPrefs::SetInt(comingFromLevelCompletion, 0);
}

int PrefsManager::GetCurrentLevel() { return PlayerPrefs::GetInt(level, 1); }
void PrefsManager::SetCurrentLevel(int levelValue) { PlayerPrefs::SetInt(level, levelValue); }
int PrefsManager::GetSelectedPlayerValue() { return PlayerPrefs::GetInt(selectedPlayer, 0); }
void PrefsManager::SetSelectedPlayerValue(int selectedPlayerVal) {
    PlayerPrefs::SetInt(selectedPlayer, selectedPlayerVal);
}
int PrefsManager::GetCoinsValue() { return ClampedInt(coinsEarned, 0, 0, INT_MAX); }
void PrefsManager::SetCoinsValue(int coinsValue) { PlayerPrefs::SetInt(coinsEarned, coinsValue); }
// A negative amount spends, and the floor stops the balance at 0: 50 coins with -80 gives 0. The
// getter repairs first, so a stored -20 plus 100 gives 100, not 80. Near INT_MAX the sum sticks at
// the limit instead of overflowing.
void PrefsManager::AddCoins(int amount) { SetCoinsValue(std::max(0, Mathf::SaturatingAdd(GetCoinsValue(), amount))); }

// Each of the eleven state pairs has its own key and reads 0 until something is stored; 1 is the
// value UnLockAllVehicle writes.
int PrefsManager::GetPlayerOneState() { return PlayerPrefs::GetInt(playerOne, 0); }
void PrefsManager::SetPlayerOneState(int PlayerVal) { PlayerPrefs::SetInt(playerOne, PlayerVal); }
int PrefsManager::GetPlayerTwoState() { return PlayerPrefs::GetInt(playerTwo, 0); }
void PrefsManager::SetPlayerTwoState(int PlayerVal) { PlayerPrefs::SetInt(playerTwo, PlayerVal); }
int PrefsManager::GetPlayerThreeState() { return PlayerPrefs::GetInt(playerThree, 0); }
void PrefsManager::SetPlayerThreeState(int PlayerVal) { PlayerPrefs::SetInt(playerThree, PlayerVal); }
int PrefsManager::GetPlayerFourState() { return PlayerPrefs::GetInt(playerFour, 0); }
void PrefsManager::SetPlayerFourState(int PlayerVal) { PlayerPrefs::SetInt(playerFour, PlayerVal); }
int PrefsManager::GetPlayerFiveState() { return PlayerPrefs::GetInt(playerFive, 0); }
void PrefsManager::SetPlayerFiveState(int PlayerVal) { PlayerPrefs::SetInt(playerFive, PlayerVal); }
int PrefsManager::GetPlayerSixState() { return PlayerPrefs::GetInt(playerSix, 0); }
void PrefsManager::SetPlayerSixState(int PlayerVal) { PlayerPrefs::SetInt(playerSix, PlayerVal); }
int PrefsManager::GetPlayerSevenState() { return PlayerPrefs::GetInt(playerSeven, 0); }
void PrefsManager::SetPlayerSevenState(int PlayerVal) { PlayerPrefs::SetInt(playerSeven, PlayerVal); }
int PrefsManager::GetPlayerEightState() { return PlayerPrefs::GetInt(playerEight, 0); }
void PrefsManager::SetPlayerEightState(int PlayerVal) { PlayerPrefs::SetInt(playerEight, PlayerVal); }
int PrefsManager::GetPlayerNineState() { return PlayerPrefs::GetInt(playerNine, 0); }
void PrefsManager::SetPlayerNineState(int PlayerVal) { PlayerPrefs::SetInt(playerNine, PlayerVal); }
int PrefsManager::GetPlayerTenState() { return PlayerPrefs::GetInt(playerTen, 0); }
void PrefsManager::SetPlayerTenState(int PlayerVal) { PlayerPrefs::SetInt(playerTen, PlayerVal); }
int PrefsManager::GetPlayerElevenState() { return PlayerPrefs::GetInt(playerEleven, 0); }
void PrefsManager::SetPlayerElevenState(int PlayerVal) { PlayerPrefs::SetInt(playerEleven, PlayerVal); }

// Slot 0 is a filler that lets the 1-based train index address the table directly: 5 gives
// playerFive, whose saved text is "playerFIve".
const char* PrefsManager::PlayerKeyOf(int trainIndex) {
    static constexpr const char* keys[] = {"",        playerOne,   playerTwo,   playerThree, playerFour, playerFive,
                                           playerSix, playerSeven, playerEight, playerNine,  playerTen,  playerEleven};
    // The range test comes before the lookup, so a negative or too large index never touches the
    // array.
    return trainIndex >= 1 && trainIndex <= 11 ? keys[trainIndex] : "";
}

float PrefsManager::GetSound() {
    float v = PlayerPrefs::GetFloat(Sounds, 1.0f);
    // NaN fails both comparisons and so falls through to the repair below.
    if (v >= 0.0f && v <= 1.0f) return v;
    // NaN has no nearest end, so it becomes full volume, the same as an absent key; -0.5 becomes 0
    // and 1.7 becomes 1.
    float clamped = std::isnan(v) ? 1.0f : Mathf::Clamp01(v);
    Debug::LogWarning("PrefsManager: stored \"" + std::string(Sounds) + "\" " + std::to_string(v) +
                      " is outside 0..1; using " + std::to_string(clamped));
    PlayerPrefs::SetFloat(Sounds, clamped);
    return clamped;
}
void PrefsManager::SetSound(float AdValue) { PlayerPrefs::SetFloat(Sounds, AdValue); }
// The floor of 1, here and in the snow and desert versions, keeps the first level unlocked
// whatever the save holds.
int PrefsManager::GetLevelLocking() { return ClampedInt(unlockLevel, 1, 1, INT_MAX); }
void PrefsManager::SetLevelLocking(int levelValue) { PlayerPrefs::SetInt(unlockLevel, levelValue); }
int PrefsManager::GetSnowLevelLocking() { return ClampedInt(unlockLevelSnow, 1, 1, INT_MAX); }
void PrefsManager::SetSnowLevelLocking(int levelValue) { PlayerPrefs::SetInt(unlockLevelSnow, levelValue); }
int PrefsManager::GetDesertLevelLocking() { return ClampedInt(unlockLevelDesert, 1, 1, INT_MAX); }
void PrefsManager::SetDesertLevelLocking(int levelValue) { PlayerPrefs::SetInt(unlockLevelDesert, levelValue); }
std::string PrefsManager::GetGameMode() {
    std::string mode = PlayerPrefs::GetString(gameMode, kNoMode);
    // Before :: the compiler looks for types and namespaces, so Modes here is the class, although
    // a plain Modes inside PrefsManager, as in GetLevelMode, is the key "selectMode". The
    // comparison is case-sensitive, which keeps "free" and "Free" apart.
    if (mode == Modes::Challenge || mode == Modes::Training || mode == Modes::Free || mode == kNoMode) return mode;
    Debug::LogWarning("PrefsManager: stored \"" + std::string(gameMode) + "\" \"" + mode +
                      "\" is no mode of the game; using \"" + kNoMode + "\"");
    PlayerPrefs::SetString(gameMode, kNoMode);
    return kNoMode;
}
// The name is not checked here: an unknown one is stored, then replaced by kNoMode at the next
// GetGameMode.
void PrefsManager::SetGameMode(const std::string& gamemode) { PlayerPrefs::SetString(gameMode, gamemode); }
int PrefsManager::GetLevelMode() { return PlayerPrefs::GetInt(Modes, 1); }
void PrefsManager::SetLevelMode(int modeValue) { PlayerPrefs::SetInt(Modes, modeValue); }
// Kept under its own key, apart from the mode name; Modes::CoinMode looks at the name and not at
// this number.
int PrefsManager::GetCoinMode() { return PlayerPrefs::GetInt(coinMode, 0); }
void PrefsManager::SetCoinMode(int coinModeValue) { PlayerPrefs::SetInt(coinMode, coinModeValue); }
int PrefsManager::GetUnlockCoinMode() { return PlayerPrefs::GetInt(UnlockcoinMode, 0); }
void PrefsManager::SetUnlockCoinMode(int value) { PlayerPrefs::SetInt(UnlockcoinMode, value); }
int PrefsManager::GetUnlockTrainingMode() { return PlayerPrefs::GetInt(unlockTrainingMode, 0); }
void PrefsManager::SetUnlockTrainingMode(int value) { PlayerPrefs::SetInt(unlockTrainingMode, value); }
int PrefsManager::GetGameQuality() { return PlayerPrefs::GetInt(gameQuality, 6); }
void PrefsManager::SetGameQuality(int qualityValue) { PlayerPrefs::SetInt(gameQuality, qualityValue); }
int PrefsManager::GetControlls() { return PlayerPrefs::GetInt(controlls, 0); }
void PrefsManager::SetControlls(int controlValue) { PlayerPrefs::SetInt(controlls, controlValue); }
int PrefsManager::GetPrivacyPolicy() { return PlayerPrefs::GetInt(PrivacyPolicy, 0); }
void PrefsManager::SetPrivacyPolicy(int policyValue) { PlayerPrefs::SetInt(PrivacyPolicy, policyValue); }
int PrefsManager::GetExperiance() { return ClampedInt(Experiance, 0, 0, INT_MAX); }
void PrefsManager::SetExperiance(int experianceValue) { PlayerPrefs::SetInt(Experiance, experianceValue); }
// Works as AddCoins does: repair, saturating sum, floor at 0.
void PrefsManager::AddExperiance(int amount) {
    SetExperiance(std::max(0, Mathf::SaturatingAdd(GetExperiance(), amount)));
}
int PrefsManager::GetComeFromSplash() { return PlayerPrefs::GetInt(ComeFromSplash, 0); }
void PrefsManager::SetComeFromSplash(int value) { PlayerPrefs::SetInt(ComeFromSplash, value); }

int PrefsManager::GetBestTime(int level) {
    // The level number is appended to the key, so level 7 reads "BESTTIME7". The temporary string
    // lives until the call returns, which keeps the c_str pointer valid throughout.
    return ClampedInt((bestTime + std::to_string(level)).c_str(), 0, 0, INT_MAX);
}
int PrefsManager::GetLevelStars(int level) { return ClampedInt((levelStars + std::to_string(level)).c_str(), 0, 0, 3); }
// Time and stars are judged separately, so the stored pair may come from two different runs.
void PrefsManager::RecordLevelResult(int level, int seconds, int stars) {
    const int best = GetBestTime(level);
    // A best of 0 means no record, so the first positive time is taken whatever its length. After
    // that a shorter one wins: 75 replaces 90, but 95 does not. A time of 0 is skipped because it
    // would read back as no record.
    if (seconds > 0 && (best == 0 || seconds < best)) PlayerPrefs::SetInt(bestTime + std::to_string(level), seconds);
    // A rating above 3 is cut before storing, so 5 over a stored 2 saves 3.
    if (stars > GetLevelStars(level)) PlayerPrefs::SetInt(levelStars + std::to_string(level), std::min(stars, 3));
}

int PrefsManager::GetRateUs() {
    // Creates the key on first reading, so calling this getter changes the store.
    if (!PlayerPrefs::HasKey(rateUsValue)) PlayerPrefs::SetInt(rateUsValue, 0);
    return PlayerPrefs::GetInt(rateUsValue, 0);
}
void PrefsManager::SetRateUs(int value) { PlayerPrefs::SetInt(rateUsValue, value); }

void PrefsManager::UnLockAllVehicle() {
    // Starts at 1 because index 0 has no key, and overwrites whatever state trains 1 to 10 had.
    for (int i = 1; i <= 10; ++i) PlayerPrefs::SetInt(PlayerKeyOf(i), 1);
    Debug::Log("Call Unlock All vehicle");
}
