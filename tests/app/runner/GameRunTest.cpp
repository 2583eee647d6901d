/*
 * Plays whole headless runs through the harness and judges each from outside, by its exit code,
 * the captured log and the JSON files it leaves behind. Preferences that a run should find are
 * written through PlayerPrefs and closed before the run starts, and the store is opened again only
 * after the runs to see what they left. Broken scenes, refused dump paths and a locked data folder
 * are covered beside the good runs, since each must end with its own exit code and log line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/runner/DataFolderLock.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/Harness.h"

namespace {
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    // With exceptions turned off, a missing or malformed file gives a discarded value instead of a
    // throw, and is_object() is false for it.
    return nlohmann::json::parse(in, nullptr, false);
}
}  // namespace

TEST(HeadlessRun, RunsTheDemoSceneAndWritesSummaryAndDumps) {
    Harness h;
    std::string out = h.dataDir + "/out";
    // 480 frames of 0.0166666667 s make 8.0 s of game time, long enough for the delayed call at
    // 1.5 s to fire.
    int code = h.RunJunction({"--headless", "--scene", "Demo", "--frames", "480", "--dt", "0.0166666667",
                              "--summary-json", out + "/summary.json", "--dump-scene", out + "/scene.json",
                              "--dump-prefs", out + "/prefs.json"});
    EXPECT_EQ(code, 0) << h.lastError;

    nlohmann::json summary = ReadJson(out + "/summary.json");
    EXPECT_EQ(summary["frames"], 480);
    EXPECT_NEAR(summary["game_time"].get<double>(), 8.0, 0.01);
    EXPECT_EQ(summary["scene"], "Demo");
    EXPECT_FALSE(summary.contains("outcome"));  // nobody drove a level

    EXPECT_TRUE(Log::Contains("Demo: delayed call at t=1.5"));
    EXPECT_TRUE(Log::Contains("Spinner: turntable reversed"));  // the scene's button binding
    EXPECT_TRUE(Log::Contains("Demo: routine finished"));

    nlohmann::json scene = ReadJson(out + "/scene.json");
    // This has to be an ASSERT: indexing a discarded value by name below would throw.
    ASSERT_TRUE(scene.is_object());
    // Without this flag a dump that lacks the shuttle would skip every check in the loop and still
    // pass.
    bool sawShuttle = false;
    for (const auto& o : scene["objects"]) {
        if (o["path"] != "shuttle") continue;
        sawShuttle = true;
        EXPECT_EQ(o["components"][1]["type"], "Shuttle");
        EXPECT_EQ(o["components"][1]["fields"]["period"], 4.0);
        EXPECT_NE(o["position"][2].get<double>(), 0.0);  // it moved
    }
    EXPECT_TRUE(sawShuttle);
    EXPECT_TRUE(ReadJson(out + "/prefs.json").is_object());
    EXPECT_TRUE(std::filesystem::exists(h.dataDir + "/junction.log"));
}

TEST(HeadlessRun, DumpsThePreferenceStore) {
    Harness h;
    std::string prefs = h.dataDir + "/prefs-dump.json";
    PlayerPrefs::Open(h.dataDir);
    PlayerPrefs::SetInt("LEVEL", 3);
    PlayerPrefs::SetString("Mode", "free");
    // Closed before the run, so that the run opens the store itself and the dump shows what was
    // saved.
    PlayerPrefs::Close();
    ASSERT_EQ(h.RunJunction({"--headless", "--scene", "Demo", "--frames", "2", "--dump-prefs", prefs}), 0);
    nlohmann::json dump = ReadJson(prefs);
    EXPECT_EQ(dump["LEVEL"], 3);
    EXPECT_EQ(dump["Mode"], "free");
}

// --dump-prefs never writes over the game's own files in the data folder (the store's save above
// all): a usage error, the file as it was. Other names there are the player's to choose.
TEST(HeadlessRun, DumpingPrefsOverAFileOfTheDataFolderIsRefused) {
    // The second harness lends a folder outside the first one, so the link's path does not begin
    // with the data folder's.
    Harness h, other;
    PlayerPrefs::Open(h.dataDir);
    PlayerPrefs::SetInt("COINSEARNED", 22440);
    PlayerPrefs::Close();
    const std::string link = other.dataDir + "/link";
    std::filesystem::create_directory_symlink(h.dataDir, link);
    // Each path is paired with its exit code, 2 for refused and 0 for written. The same save is
    // reached plainly, through "..", and through a linked folder, so comparing path text would not
    // be enough. The order matters at the end: the first prefs-dump.json run creates the file that
    // the second must be allowed to replace.
    const std::pair<std::string, int> cases[] = {
        {h.dataDir + "/prefs.json", 2},
        {h.dataDir + "/replays/../prefs.json", 2},
        {link + "/prefs.json", 2},
        {h.dataDir + "/host_prefs.json", 2},
        {h.dataDir + "/replays/level1.json", 2},
        {h.dataDir + "/prefs-dump.json", 0},
        {h.dataDir + "/prefs-dump.json", 0},  // a dump of its own again
    };
    for (const auto& [path, code] : cases) {
        EXPECT_EQ(h.RunJunction({"--headless", "--scene", "Demo", "--frames", "2", "--dump-prefs", path}), code)
            << path;
    }
    PlayerPrefs::Open(h.dataDir);
    // The default of 0 makes a lost or emptied store fail here too.
    EXPECT_EQ(PlayerPrefs::GetInt("COINSEARNED", 0), 22440);
    PlayerPrefs::Close();
    EXPECT_TRUE(Log::Contains("would overwrite the game's own files in the data folder"));
}

TEST(HeadlessRun, ABrokenSceneExitsNonZeroWithTheError) {
    Harness h;
    std::string assets = h.dataDir + "/assets";
    std::filesystem::create_directories(assets + "/scenes");
    std::ofstream(assets + "/scenes/Bad.json")
        << R"({"objects": [{"name": "a", "components": [{"type": "Spinner", "fields": {"speed": 1}}]}]})";
    std::string summary = h.dataDir + "/summary.json";
    EXPECT_EQ(h.RunJunction({"--headless", "--assets", assets, "--scene", "Bad", "--summary-json", summary}), 1);
    EXPECT_TRUE(Log::Contains("Bad.json: /objects/0/components/0/fields/speed: unknown field \"speed\" of Spinner"));
    // A summary is written even when the scene fails to load, with no frames counted.
    EXPECT_EQ(ReadJson(summary)["frames"], 0);
    EXPECT_EQ(h.RunJunction({"--headless", "--assets", assets, "--scene", "Missing"}), 1);
    EXPECT_TRUE(Log::Contains("no scene \"Missing\""));
}

TEST(HeadlessRun, ASecondCopyOnALockedDataFolderSaysSoAndTouchesNothing) {
    Harness h;
    DataFolderLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire(h.dataDir, error)) << error;
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "1", "--autopilot", "--frames", "5"}), 1);
    // The test itself holds the lock, so the process named in the message is this one.
    EXPECT_TRUE(Log::Contains("another copy of the game (process " + std::to_string(::getpid()) +
                              ") is using the data folder " + h.dataDir));
    // Neither file may exist, which means the lock is tried before the log or the store is
    // created.
    for (const char* untouched : {"junction.log", PlayerPrefs::kFileName})
        EXPECT_FALSE(std::filesystem::exists(h.dataDir + "/" + untouched)) << untouched;
    first.Release();
    EXPECT_EQ(h.RunJunction({"--headless", "--scene", "Demo", "--frames", "2"}), 0);
    // The run let the folder go when it finished.
    EXPECT_TRUE(first.Acquire(h.dataDir, error)) << error;
}
