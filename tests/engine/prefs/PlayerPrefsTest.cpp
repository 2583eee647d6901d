/*
 * Exercises the PlayerPrefs store end to end through a real file in a temporary folder of its own
 * for each test. Values are set in memory, reach the disk through EndFrame, Save or Close, and are
 * read back after another Open. The store and the log capture are process-wide state, so the
 * fixture closes and restarts them around every test. What the tests check is the store's answers,
 * the JSON text, the folder's contents, the number of writes and the captured log lines. Damaged
 * files and failed saves are provoked by changing the folder behind the store's back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <bit>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFile.h"

namespace fs = std::filesystem;

namespace {

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store is static and outlives a test, so it is emptied first. This happens before the
        // capture starts, which keeps anything logged here out of the counts the tests make.
        PlayerPrefs::Close();
        // mkdtemp replaces the six X characters in place, so this has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/prefs-test-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        file = dir + "/" + PlayerPrefs::kFileName;
        Log::StartCapture();
    }
    void TearDown() override {
        // Close can still write pending changes, so it has to come before the folder is removed.
        PlayerPrefs::Close();
        Log::StopCapture();
        fs::remove_all(dir);
    }

    static void WriteFile(const std::string& path, const std::string& text) {
        // The stream is a temporary that dies at the end of this statement, so the text is flushed
        // and the file closed before the caller opens it through PlayerPrefs.
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        // An empty or missing file inserts nothing and only sets the fail bit on ss; str() then
        // still gives "", so callers can't tell the two apart here.
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        // A directory is walked in no particular order, so the names are sorted to make
        // comparisons stable.
        std::sort(names.begin(), names.end());
        return names;
    }
    static int LogLines(LogLevel level) {
        int n = 0;
        for (const auto& e : Log::Captured()) n += e.level == level;
        return n;
    }

    std::string dir;
    std::string file;
};

// Comparing bits instead of values tells -0.0 from 0.0 and lets a NaN equal itself, neither of
// which == does.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// "prefs.json.corrupt-YYYYMMDD-HHMMSS", optionally followed by "-N".
bool IsAsideName(const std::string& name) {
    const std::string prefix = std::string(PlayerPrefs::kFileName) + ".corrupt-";
    // rfind with position 0 can only match at the start, which makes this a "starts with" test.
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string rest = name.substr(prefix.size());
    auto digits = [&](size_t from, size_t count) {
        // Checking the length first keeps rest[i] in range, so a short name is refused and not
        // read past its end.
        if (rest.size() < from + count) return false;
        for (size_t i = from; i < from + count; ++i)
            if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
        return true;
    };
    if (!digits(0, 8) || rest.size() < 15 || rest[8] != '-' || !digits(9, 6)) return false;
    // "20240131-120000" has 15 characters: digits at 0 to 7, the dash at 8, digits at 9 to 14.
    // With "-12" added the size is 18 and the two digits from 16 on are checked. A bare trailing
    // dash gives size 16 and is refused.
    return rest.size() == 15 || (rest[15] == '-' && rest.size() > 16 && digits(16, rest.size() - 16));
}

TEST_F(PlayerPrefsTest, EveryTypeSurvivesCloseAndOpenExactly) {
    const std::vector<int32_t> ints = {0, -1, 42, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // These are values a careless text round trip would lose. JSON has no number for infinity or
    // NaN, and the NaN carries payload bits that must come back too. 16777217 is 2^24 + 1, which a
    // float can't hold, so the literal is already 16777216 before it is stored.
    const std::vector<float> floats = {0.1f,
                                       1.0f / 3.0f,
                                       -0.0f,
                                       std::numeric_limits<float>::denorm_min(),
                                       FLT_MIN,
                                       FLT_MAX,
                                       -FLT_MAX,
                                       16777217.0f,
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7fc12345u)};
    // The string with a NUL is built with its length, 10, because the plain constructor would stop
    // after "nul". The last one is long enough to show up any small fixed buffer.
    const std::vector<std::string> strings = {"",
                                              "free",
                                              "Z\xC3\xBCrich \xE2\x9C\x93",
                                              "quote\" backslash\\ newline\n tab\t ctrl\x01",
                                              std::string("nul\0inside", 10),
                                              std::string(200000, 'x')};
    PlayerPrefs::Open(dir);
    for (size_t i = 0; i < ints.size(); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i) PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("i0"));  // forgotten after Close

    // The document keeps the type of every value.
    auto doc = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["i2"], nlohmann::json::parse(R"({"t":"i","v":42})"));
    EXPECT_EQ(doc["values"]["f0"]["t"], "f");
    EXPECT_EQ(doc["values"]["s1"], nlohmann::json::parse(R"({"t":"s","v":"free"})"));

    // The defaults 7, 7.0f and "?" are not among the stored values, so an entry that was lost or
    // read as the wrong type can't pass by chance.
    PlayerPrefs::Open(dir);
    for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        EXPECT_EQ(Bits(PlayerPrefs::GetFloat("f" + std::to_string(i), 7.0f)), Bits(floats[i])) << "float #" << i;
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "?"), strings[i]) << "string #" << i;
    EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(PlayerPrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("a", 5);
    PlayerPrefs::SetFloat("b", 1.5f);
    PlayerPrefs::SetString("c", "text");
    // There is no conversion between types: the stored 5 does not come back as 5.0f, the caller's
    // 2.5f does. Calls without a second argument fall back to "", 0 and 0.0f.
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("a", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetInt("b", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "");
    EXPECT_EQ(PlayerPrefs::GetInt("c"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", -3), -3);
    // HasKey looks at the key alone, so it is true even where a read of another type gave the
    // default.
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    // A setter of another type replaces the value and its type.
    PlayerPrefs::SetString("a", "now a string");
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("a"), "now a string");
}

TEST_F(PlayerPrefsTest, DeleteKeyAndDeleteAllAreSaved) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("LEVEL", 3);
    PlayerPrefs::SetInt("COINSEARNED", 500);
    PlayerPrefs::SetString("Mode", "Challenge");
    PlayerPrefs::DeleteKey("COINSEARNED");
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("COINSEARNED"));
    EXPECT_EQ(PlayerPrefs::GetInt("COINSEARNED", 11), 11);
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir);
    EXPECT_TRUE(PlayerPrefs::HasKey("LEVEL"));
    EXPECT_FALSE(PlayerPrefs::HasKey("COINSEARNED"));
    // No setter follows before Close, so DeleteAll has to mark the store as changed by itself;
    // otherwise the next Open would find LEVEL in the file again.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Mode"));
    PlayerPrefs::Close();

    PlayerPrefs::Open(dir);
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL"));
    EXPECT_EQ(PlayerPrefs::GetString("Mode", "free"), "free");
}

TEST_F(PlayerPrefsTest, KeysAreCaseSensitive) {
    PlayerPrefs::Open(dir);
    // The two keys differ only in the case of one letter, and both must survive in the file as
    // separate entries.
    PlayerPrefs::SetInt("playerFIve", 1);
    PlayerPrefs::SetInt("playerFive", 2);
    PlayerPrefs::SetString("Mode", "Free");
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("playerFIve"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("playerFive"), 2);
    EXPECT_FALSE(PlayerPrefs::HasKey("playerfive"));
    EXPECT_FALSE(PlayerPrefs::HasKey("mode"));
    PlayerPrefs::DeleteKey("MODE");
    EXPECT_EQ(PlayerPrefs::GetString("Mode"), "Free");
}

TEST_F(PlayerPrefsTest, SettersOnlyMarkDirtyAndEndFrameWritesOnce) {
    PlayerPrefs::Open(dir);
    // The counter may already hold writes from earlier tests, so everything below is counted from
    // this base.
    const uint64_t base = PlayerPrefs::WriteCount();
    for (int i = 0; i < 1000; ++i) {
        // The 1000 rounds touch only 50 int keys and one float, but each round changes values, so
        // a store that wrote on every set would be caught here.
        PlayerPrefs::SetInt("k" + std::to_string(i % 50), i);
        PlayerPrefs::SetFloat("sounds", static_cast<float>(i) / 1000.0f);
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(PlayerPrefs::WriteCount(), base);

    PlayerPrefs::EndFrame();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 1);
    EXPECT_TRUE(fs::exists(file));
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 1) << "nothing changed, nothing to write";

    // Writing the value already stored is not a change.
    PlayerPrefs::SetInt("k0", PlayerPrefs::GetInt("k0"));
    PlayerPrefs::DeleteKey("absent");
    PlayerPrefs::EndFrame();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 1);

    // ...but -0.0 over 0.0 is.
    PlayerPrefs::SetFloat("zero", 0.0f);
    PlayerPrefs::EndFrame();
    PlayerPrefs::SetFloat("zero", -0.0f);
    PlayerPrefs::EndFrame();
    // Two more writes, one for 0.0 and one for -0.0. The two compare equal with ==, so the check
    // for a change has to look at more than that.
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 3);

    PlayerPrefs::SetInt("k1", -5);
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 4);
    PlayerPrefs::SetInt("k2", -6);
    // Close writes what is pending without a Save or EndFrame before it, which makes the fifth
    // write.
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 5);
    EXPECT_EQ(Entries(), std::vector<std::string>{PlayerPrefs::kFileName}) << "no temporary file is left behind";
}

TEST_F(PlayerPrefsTest, WithoutOpenTheStoreLivesInMemory) {
    const uint64_t base = PlayerPrefs::WriteCount();
    PlayerPrefs::SetInt("LEVEL", 4);
    // With no file behind the store, EndFrame and Save have nowhere to write and must neither
    // count a write nor log into the folder's contents; the value stays readable.
    PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 4);
    EXPECT_EQ(PlayerPrefs::FilePath(), "");
    EXPECT_EQ(PlayerPrefs::WriteCount(), base);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(PlayerPrefsTest, MissingFileAndFolderAreAnEmptyStoreWithoutLog) {
    // Two levels are missing, so the folders have to be created on the way to the first write, not
    // just the file.
    const std::string nested = dir + "/not/yet";
    PlayerPrefs::Open(nested);
    EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL"));
    EXPECT_EQ(Log::Captured().size(), 0u);
    PlayerPrefs::SetInt("LEVEL", 2);
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::exists(nested + "/" + PlayerPrefs::kFileName));
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileIsIgnoredAndRemoved) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("coins", 10);
    PlayerPrefs::Close();
    // This is a write cut off halfway. It holds 9 where the real file holds 10, so the read below
    // shows which of the two was used.
    WriteFile(SafeFile::TempPath(file), R"({"version":1,"values":{"coins":{"t":"i","v":9)");
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
    EXPECT_EQ(Entries(), std::vector<std::string>{PlayerPrefs::kFileName});
    EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideWithOneWarning) {
    struct Case {
        const char* name;
        std::string text;
    };
    // Each case breaks one rule of the format. The numbers sit just past the limits: 2147483648 is
    // one above the largest int32, -2147483649 one below the smallest, and 1e39 exceeds FLT_MAX,
    // about 3.4e38. In the last case "A" is valid, but one bad entry condemns the whole file, so
    // "A" must not be loaded either.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"torn", R"({"version":1,"values":{"LEVEL":{"t":"i","v":3)"},
        {"not json", "LEVEL=3\n"},
        {"binary", std::string("\x00\xff\x10\x80", 4)},
        {"array", "[1,2,3]"},
        {"no version", R"({"values":{}})"},
        {"future version", R"({"version":2,"values":{}})"},
        {"version as text", R"({"version":"1","values":{}})"},
        {"values not object", R"({"version":1,"values":[]})"},
        {"entry not object", R"({"version":1,"values":{"LEVEL":3}})"},
        {"no v", R"({"version":1,"values":{"LEVEL":{"t":"i"}}})"},
        {"unknown type", R"({"version":1,"values":{"LEVEL":{"t":"b","v":true}}})"},
        {"int as float", R"({"version":1,"values":{"LEVEL":{"t":"i","v":3.5}}})"},
        {"int as string", R"({"version":1,"values":{"LEVEL":{"t":"i","v":"3"}}})"},
        {"int too large", R"({"version":1,"values":{"LEVEL":{"t":"i","v":2147483648}}})"},
        {"int too small", R"({"version":1,"values":{"LEVEL":{"t":"i","v":-2147483649}}})"},
        {"float too large", R"({"version":1,"values":{"sounds":{"t":"f","v":1e39}}})"},
        {"float as text", R"({"version":1,"values":{"sounds":{"t":"f","v":"loud"}}})"},
        {"string as number", R"({"version":1,"values":{"Mode":{"t":"s","v":7}}})"},
        {"one bad among good", R"({"version":1,"values":{"A":{"t":"i","v":1},"B":{"t":"s","v":null}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for every case means that the only entry found afterwards is this case's
        // moved file.
        fs::remove_all(dir);
        fs::create_directories(dir);
        WriteFile(file, c.text);
        Log::ClearCapture();

        PlayerPrefs::Open(dir);
        EXPECT_FALSE(PlayerPrefs::HasKey("LEVEL"));
        EXPECT_FALSE(PlayerPrefs::HasKey("A"));
        // ASSERT and not EXPECT, because the next lines index element 0.
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_EQ(Log::Captured()[0].level, LogLevel::Warning);
        EXPECT_NE(Log::Captured()[0].message.find(file), std::string::npos) << Log::Captured()[0].message;

        auto names = Entries();
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(IsAsideName(names[0])) << names[0];
        EXPECT_EQ(ReadFile(dir + "/" + names[0]), c.text) << "the bad file is kept as it was";

        // The game goes on and its next save is a good file.
        PlayerPrefs::SetInt("LEVEL", 2);
        PlayerPrefs::Close();
        // The warning from the first Open is dropped, so that the second one can be shown to log
        // nothing.
        Log::ClearCapture();
        PlayerPrefs::Open(dir);
        EXPECT_EQ(PlayerPrefs::GetInt("LEVEL"), 2);
        EXPECT_EQ(Log::Captured().size(), 0u);
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAside) {
    fs::create_directory(file);  // a folder where the file should be cannot be read as one
    PlayerPrefs::Open(dir);
    EXPECT_EQ(LogLines(LogLevel::Warning), 1);
    EXPECT_FALSE(fs::exists(file));
    PlayerPrefs::SetInt("LEVEL", 5);
    PlayerPrefs::Save();
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(PlayerPrefsTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // A fixed time gives all three copies the same stamp and forces the name clash that the "-1"
    // and "-2" endings resolve.
    const std::time_t when = 1700000000;
    std::string error;
    std::vector<std::string> aside;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "bad " + std::to_string(i));
        aside.push_back(PrefsFile::MoveAside(file, when, error));
        // An empty path is how MoveAside reports failure, with the reason in error.
        ASSERT_FALSE(aside.back().empty()) << error;
    }
    EXPECT_TRUE(IsAsideName(fs::path(aside[0]).filename().string())) << aside[0];
    EXPECT_EQ(aside[1], aside[0] + "-1");
    EXPECT_EQ(aside[2], aside[0] + "-2");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(aside[i]), "bad " + std::to_string(i));
}

TEST_F(PlayerPrefsTest, FailedSaveIsLoggedOnceAndRetried) {
    PlayerPrefs::Open(dir);
    PlayerPrefs::SetInt("COINSEARNED", 100);
    PlayerPrefs::Save();
    const uint64_t base = PlayerPrefs::WriteCount();

    fs::remove_all(dir);  // the data folder vanishes under the running game
    PlayerPrefs::SetInt("COINSEARNED", 600);
    PlayerPrefs::Save();
    for (int i = 0; i < 10; ++i) PlayerPrefs::EndFrame();
    PlayerPrefs::Save();
    // Twelve attempts have had the chance to fail by now. WriteCount counts successful writes
    // only, and the error is logged for the first failure, not for every frame.
    EXPECT_EQ(PlayerPrefs::WriteCount(), base);
    EXPECT_EQ(LogLines(LogLevel::Error), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("COINSEARNED"), 600) << "the value in memory is kept";

    fs::create_directories(dir);
    // Nothing was set since the failure, so this write happens only because a failed save leaves
    // the store marked as changed.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::WriteCount(), base + 1);
    PlayerPrefs::Close();
    PlayerPrefs::Open(dir);
    EXPECT_EQ(PlayerPrefs::GetInt("COINSEARNED"), 600);
}

TEST_F(PlayerPrefsTest, OpenReplacesWhatWasSetInMemory) {
    PlayerPrefs::SetInt("before", 1);
    PlayerPrefs::Open(dir);
    // Open starts from what the file holds and does not merge in values set earlier.
    EXPECT_FALSE(PlayerPrefs::HasKey("before"));
    EXPECT_EQ(PlayerPrefs::FilePath(), file);
}

}  // namespace
