/*
 * Checks saved preferences through PrefsManager on one side and raw PlayerPrefs keys on the other,
 * so a renamed key or a changed default fails here. A table pairs integer keys with their
 * accessors and one loop makes the same round trip for each row. The other tests cover the sound,
 * mode and self-named keys, the train keys, and how out-of-range or wrongly typed stored values
 * are corrected. PlayerPrefs is one store for the whole process, so cases begin with DeleteAll.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "menus/DogSelectionManager.h"
#include "progress/PrefsManager.h"
#include "tests/support/Harness.h"

namespace {
// One row of the key table. The key is a std::string, so the loop's comparison of two rows
// compares text and not pointers.
struct IntKey {
    std::string key;
    int fallback;
    int (*get)();
    void (*set)(int);
};

// The saved format's integer keys with accessors: each getter reads its own key with the table's
// default while the key is absent, and its setter writes that key and no other.
const IntKey kIntKeys[] = {
    {"LEVEL", 1, PrefsManager::GetCurrentLevel, PrefsManager::SetCurrentLevel},
    {"SELECTEDPlayer", 0, PrefsManager::GetSelectedPlayerValue, PrefsManager::SetSelectedPlayerValue},
    {"COINSEARNED", 0, PrefsManager::GetCoinsValue, PrefsManager::SetCoinsValue},
    {"playerOne", 0, PrefsManager::GetPlayerOneState, PrefsManager::SetPlayerOneState},
    {"playerTwo", 0, PrefsManager::GetPlayerTwoState, PrefsManager::SetPlayerTwoState},
    {"playerThree", 0, PrefsManager::GetPlayerThreeState, PrefsManager::SetPlayerThreeState},
    {"playerFour", 0, PrefsManager::GetPlayerFourState, PrefsManager::SetPlayerFourState},
    {"playerFIve", 0, PrefsManager::GetPlayerFiveState, PrefsManager::SetPlayerFiveState},
    {"playerSix", 0, PrefsManager::GetPlayerSixState, PrefsManager::SetPlayerSixState},
    {"playerSeven", 0, PrefsManager::GetPlayerSevenState, PrefsManager::SetPlayerSevenState},
    {"playerEight", 0, PrefsManager::GetPlayerEightState, PrefsManager::SetPlayerEightState},
    {"playerNine", 0, PrefsManager::GetPlayerNineState, PrefsManager::SetPlayerNineState},
    {"playerTen", 0, PrefsManager::GetPlayerTenState, PrefsManager::SetPlayerTenState},
    {"playerEleven", 0, PrefsManager::GetPlayerElevenState, PrefsManager::SetPlayerElevenState},
    {"UNLOCKLEVEL", 1, PrefsManager::GetLevelLocking, PrefsManager::SetLevelLocking},
    {"UNLOCKLEVELSNOW", 1, PrefsManager::GetSnowLevelLocking, PrefsManager::SetSnowLevelLocking},
    {"UNLOCKLEVELDESERT", 1, PrefsManager::GetDesertLevelLocking, PrefsManager::SetDesertLevelLocking},
    {"selectMode", 1, PrefsManager::GetLevelMode, PrefsManager::SetLevelMode},
    {"CoinMode", 0, PrefsManager::GetCoinMode, PrefsManager::SetCoinMode},
    {"UnlockCoinMode", 0, PrefsManager::GetUnlockCoinMode, PrefsManager::SetUnlockCoinMode},
    {"unlockTrainingMode", 0, PrefsManager::GetUnlockTrainingMode, PrefsManager::SetUnlockTrainingMode},
    {"Quality", 6, PrefsManager::GetGameQuality, PrefsManager::SetGameQuality},
    {"Controls", 0, PrefsManager::GetControlls, PrefsManager::SetControlls},
    {"policy", 0, PrefsManager::GetPrivacyPolicy, PrefsManager::SetPrivacyPolicy},
    {"experiance", 0, PrefsManager::GetExperiance, PrefsManager::SetExperiance},
    {"ComeFromSplash", 0, PrefsManager::GetComeFromSplash, PrefsManager::SetComeFromSplash},
    {"rateUsValue", 0, PrefsManager::GetRateUs, PrefsManager::SetRateUs},
};
}  // namespace

TEST(PrefsManager, EveryIntegerKeyHasItsGetterSetterAndDefault) {
    Harness h;
    for (const IntKey& k : kIntKeys) {
        SCOPED_TRACE(k.key);
        // Emptied for each row, so the key is absent when the default is read and the loop over
        // the other keys sees no writes but this row's.
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(k.get(), k.fallback);
        // A value that differs from the default exposes a getter that ignores the store: LEVEL
        // gets 42 against 1, Quality 47 against 6.
        k.set(k.fallback + 41);
        // Read by the literal key, past the getter, so a getter and setter that agree on a wrong
        // key still fail. The -1 would show a key that was never written.
        EXPECT_EQ(PlayerPrefs::GetInt(k.key, -1), k.fallback + 41);
        EXPECT_EQ(k.get(), k.fallback + 41);
        // No other accessor's key was touched.
        for (const IntKey& other : kIntKeys)
            if (other.key != k.key) {
                // Both accessors have run by now, so this also catches a getter that stores a
                // default under another row's key.
                EXPECT_FALSE(PlayerPrefs::HasKey(other.key)) << other.key;
            }
    }
}

TEST(PrefsManager, FloatStringAndNamedKeys) {
    Harness h;
    PlayerPrefs::DeleteAll();
    EXPECT_FLOAT_EQ(PrefsManager::GetSound(), 1.0f);
    PrefsManager::SetSound(0.25f);
    // The raw read pins the key to "sounds", which the accessor's name does not show.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sounds", -1), 0.25f);
    EXPECT_EQ(PrefsManager::GetGameMode(), "free");  // lower case: none of the three modes
    PrefsManager::SetGameMode("Training");
    EXPECT_EQ(PlayerPrefs::GetString("Mode", ""), "Training");

    // The static fields hold their own names.
    EXPECT_EQ(PrefsManager::comingFromLevelCompletion, "comingFromLevelCompletion");
    EXPECT_EQ(PrefsManager::unlockTrainingMode, "unlockTrainingMode");
    EXPECT_EQ(PrefsManager::rateUsValue, "rateUsValue");

    // A fresh install reads 0 for the rating answer and keeps it stored.
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PrefsManager::GetRateUs(), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("rateUsValue"));

    // "comingFromLevelCompletion" is written as 0 only when absent.
    PlayerPrefs::SetInt(PrefsManager::comingFromLevelCompletion, 1);
    // Adding the component is what triggers the write; the 1 stored before must survive it.
    GameObject::Create("prefs")->AddComponent<PrefsManager>();
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion, -1), 1);
    PlayerPrefs::DeleteAll();
    GameObject::Create("prefs")->AddComponent<PrefsManager>();
    // With -1 as the default, a stored 0 can be told from a key that is still missing.
    EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::comingFromLevelCompletion, -1), 0);

    // The try keys of trains 1..7 are named by the train selection's static fields, read as 0
    // while absent, and are none of the unlock keys.
    const std::string* tries[] = {&DogSelectionManager::train2Tried, &DogSelectionManager::train3Tried,
                                  &DogSelectionManager::train4Tried, &DogSelectionManager::train5Tried,
                                  &DogSelectionManager::train6Tried, &DogSelectionManager::train7Tried,
                                  &DogSelectionManager::train8Tried};
    // The index and the name differ by one: i = 1 takes tries[0], which is train2Tried, and i = 7
    // ends at train8Tried.
    for (int i = 1; i <= 7; ++i) {
        const std::string& key = *tries[i - 1];
        EXPECT_EQ(key, "train" + std::to_string(i + 1) + "Tried");
        EXPECT_EQ(DogSelectionManager::TryKeyOf(i), key);
        EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 0);
        // If the two names met, trying a train would overwrite its unlock state.
        EXPECT_NE(key, PrefsManager::PlayerKeyOf(i));
    }
    // 0 and 8 lie just outside 1..7, so neither has a try key.
    EXPECT_EQ(DogSelectionManager::TryKeyOf(0), "");
    EXPECT_EQ(DogSelectionManager::TryKeyOf(8), "");

    PrefsManager::UnLockAllVehicle();
    // The default of 0 makes a key that was not written fail as well as one holding a wrong value.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(PlayerPrefs::GetInt(PrefsManager::PlayerKeyOf(i), 0), 1) << i;
    // The unlock stops at index 10; the eleventh player keeps its own state, here still absent.
    EXPECT_FALSE(PlayerPrefs::HasKey("playerEleven"));
    EXPECT_TRUE(Log::Contains("Call Unlock All vehicle"));
}

// What a save can hold, however it got there: each value outside its range is clamped, written
// back and reported once; adding to a counter at the top of the int range stays there.
TEST(PrefsManager, StoredExtremesAreClampedOnceAndCountersSaturate) {
    Harness h;
    struct Case {
        const char* key;
        // Writes through PlayerPrefs and not through a setter, so the bad value reaches the getter
        // as a damaged save would deliver it.
        std::function<void()> store;
        // Text lets int, float and string getters share one table; std::to_string prints floats
        // with six decimals, hence "1.000000".
        std::function<std::string()> read;  // the value the game gets, as text
        std::string expect;
        // May be just the start of the message, as in the UNLOCKLEVELSNOW row.
        const char* line;  // the one log line
    };
    // The closure runs later, inside the loop, so it must copy k and v; references to these
    // parameters would dangle by then.
    auto storeInt = [](const char* k, int v) { return [=] { PlayerPrefs::SetInt(k, v); }; };
    auto readInt = [](int (*get)()) { return [=] { return std::to_string(get()); }; };
    // Integers below the range go to its lower end, 0 for coins and 1 for level locks, and a
    // volume of 7.5 goes to the upper end, 1. A NaN, a string under an integer key and an unknown
    // mode have no nearest bound, so the expected result is the value an absent key gives.
    const Case cases[] = {
        {"COINSEARNED", storeInt("COINSEARNED", INT_MIN), readInt(PrefsManager::GetCoinsValue), "0",
         "stored \"COINSEARNED\" -2147483648 is outside 0..2147483647; using 0"},
        {"experiance", storeInt("experiance", -5), readInt(PrefsManager::GetExperiance), "0",
         "stored \"experiance\" -5 is outside 0..2147483647; using 0"},
        {"UNLOCKLEVEL", storeInt("UNLOCKLEVEL", INT_MIN), readInt(PrefsManager::GetLevelLocking), "1",
         "stored \"UNLOCKLEVEL\" -2147483648 is outside 1..2147483647; using 1"},
        {"UNLOCKLEVELSNOW", storeInt("UNLOCKLEVELSNOW", 0), readInt(PrefsManager::GetSnowLevelLocking), "1",
         "stored \"UNLOCKLEVELSNOW\" 0 is outside"},
        {"COINSEARNED", [] { PlayerPrefs::SetString("COINSEARNED", "500"); }, readInt(PrefsManager::GetCoinsValue), "0",
         "\"COINSEARNED\" holds a string, read as an int; using the default"},
        {"sounds", [] { PlayerPrefs::SetFloat("sounds", std::nanf("")); },
         [] { return std::to_string(PrefsManager::GetSound()); }, "1.000000", "stored \"sounds\" nan is outside 0..1"},
        {"sounds", [] { PlayerPrefs::SetFloat("sounds", 7.5f); },
         [] { return std::to_string(PrefsManager::GetSound()); }, "1.000000",
         "stored \"sounds\" 7.500000 is outside 0..1; using 1.000000"},
        {"Mode", [] { PlayerPrefs::SetString("Mode", "challenge"); }, PrefsManager::GetGameMode, "free",
         "stored \"Mode\" \"challenge\" is no mode of the game; using \"free\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        PlayerPrefs::DeleteAll();
        // Keeps the count below to the lines of this case.
        Log::ClearCapture();
        c.store();
        EXPECT_EQ(c.read(), c.expect);
        // The first read has put a good value in the store, so this one must return the same and
        // log nothing; a getter that clamped without writing back would bring the count to 2.
        EXPECT_EQ(c.read(), c.expect);
        EXPECT_EQ(Log::Count(c.line), 1);
    }

    PlayerPrefs::DeleteAll();
    PrefsManager::SetCoinsValue(INT_MAX - 5);
    // The plain sum would be 5 past INT_MAX, and signed overflow is undefined, so the addition has
    // to saturate.
    PrefsManager::AddCoins(10);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), INT_MAX);
    // INT_MAX + INT_MIN is -1, just below the range, so the balance ends at 0.
    PrefsManager::AddCoins(INT_MIN);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    PrefsManager::SetExperiance(INT_MAX);
    PrefsManager::AddExperiance(5);
    EXPECT_EQ(PrefsManager::GetExperiance(), INT_MAX);
    // Saturating loses the excess for good: the 5 that did not fit is not remembered, so taking 5
    // away gives INT_MAX - 5.
    PrefsManager::AddExperiance(-5);
    EXPECT_EQ(PrefsManager::GetExperiance(), INT_MAX - 5);
}
