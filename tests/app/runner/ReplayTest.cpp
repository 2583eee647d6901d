// Record and replay: a drive's input events and frame times, written by --record, play back
// through --replay to the same summary (outcome, coins, time, distance, speed, screens), in a data
// folder of the replay's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/play/InputRecording.h"
#include "app/runner/GameRun.h"
#include "app/runner/RunPlan.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "gameplay/scenery/ChangeEnviroment.h"
#include "tests/support/Harness.h"

namespace {
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

// The summary without what only says where it was written.
nlohmann::json Drive(const nlohmann::json& summary) {
    nlohmann::json s = summary;
    s.erase("data_dir");
    return s;
}
}  // namespace

// Keys fed as the window feeds them, at uneven frame times: the mission statement closed with
// Enter, the throttle opened with W and later pulled back with S, the brake held with Space. The
// replay gets no input of its own and ends where the drive ended.
TEST(Replay, AKeyboardDriveAtUnevenFrameTimesReplaysToTheSameSummary) {
    Harness h;
    std::string rec = h.dataDir + "/drive.json", first = h.dataDir + "/first.json";
    RunPlan plan;
    std::string error;
    ASSERT_TRUE(RunPlan::FromArguments(
        {"--headless", "--level", "1", "--record", rec, "--data-dir", h.dataDir, "--summary-json", first}, plan, error))
        << error;
    {
        GameRun run(plan);
        ASSERT_TRUE(run.Start());
        auto key = [&](KeyCode k, bool down) { run.input().Key(k, down); };
        for (int f = 0; f < 2400; ++f) {
            // Enter while the statement may show (later it would answer the brake prompt too).
            if (f < 600 && f % 120 == 60) key(KeyCode::Return, true);
            if (f < 600 && f % 120 == 62) key(KeyCode::Return, false);
            if (f == 400) key(KeyCode::W, true);
            if (f == 448) key(KeyCode::W, false);
            if (f == 1500) key(KeyCode::S, true);
            if (f == 1510) key(KeyCode::S, false);
            if (f == 1800) key(KeyCode::Space, true);
            if (f == 1900) key(KeyCode::Space, false);
            run.Step(f % 3 == 0 ? 1.0f / 45 : 1.0f / 75);
        }
        ASSERT_EQ(run.Finish(), ExitCode::LevelNotCompleted);  // not over yet
    }
    nlohmann::json a = ReadJson(first);
    ASSERT_TRUE(a.is_object());
    EXPECT_GT(a["distance"].get<double>(), 200.0) << "the keys drove the train";
    EXPECT_TRUE(Log::Contains("Recorded 2400 frames to " + rec));

    std::string second = h.dataDir + "/second.json";
    EXPECT_EQ(h.RunJunction({"--headless", "--replay", rec, "--summary-json", second}), 3);
    EXPECT_EQ(Drive(ReadJson(second)), Drive(a));
    // In the data folder's replay/.
    EXPECT_TRUE(std::filesystem::exists(h.dataDir + "/replay/prefs.json"));
}

// A replay given a player's data folder plays in its replay/ scratch folder: the saves there stay
// byte for byte, however different the recording's.
TEST(Replay, AReplayNeverReplacesTheSavesOfItsDataFolder) {
    Harness a;
    const std::string rec = a.dataDir + "/drive.json";
    ASSERT_EQ(a.RunJunction({"--headless", "--level", "1", "--frames", "30", "--record", rec}), 3);
    Harness h;
    PlayerPrefs::Open(h.dataDir);
    PlayerPrefs::SetInt("COINSEARNED", 22440);
    PlayerPrefs::Close();
    auto text = [](const std::string& path) {
        std::ifstream in(path);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string saves = text(h.dataDir + "/prefs.json");
    ASSERT_NE(saves.find("22440"), std::string::npos);
    EXPECT_EQ(h.RunJunction({"--headless", "--replay", rec, "--data-dir", h.dataDir}), 3);
    EXPECT_EQ(text(h.dataDir + "/prefs.json"), saves);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir + "/replay/prefs.json"));
}

// Without --record a drive is kept in memory only up to a limit (for KEEP REPLAY), so a run of any
// length stays in bounded memory; a drive asked for with --record is kept whole.
TEST(Replay, ADriveKeptOnlyForTheButtonIsLetGoPastItsLimit) {
    Harness h;
    const size_t limit = GameRun::keptFrameLimit;
    GameRun::keptFrameLimit = 100;
    const std::string rec = h.dataDir + "/drive.json";
    for (bool recorded : {false, true}) {
        SCOPED_TRACE(recorded);
        std::vector<std::string> args = {"--headless", "--level", "1", "--data-dir", h.dataDir};
        if (recorded) args.insert(args.end(), {"--record", rec});
        RunPlan plan;
        std::string error;
        ASSERT_TRUE(RunPlan::FromArguments(args, plan, error)) << error;
        GameRun run(plan);
        ASSERT_TRUE(run.Start());
        for (int f = 0; f < 150; ++f) run.Step(1.0f / 60);
        const std::string kept = run.KeepReplay(error);
        EXPECT_EQ(kept.empty(), !recorded) << error;
        if (!recorded) {
            EXPECT_EQ(error, "the drive is too long to keep");
        }
        run.Finish();
    }
    EXPECT_EQ(Log::Count("no longer kept for KEEP REPLAY"), 1);
    InputRecording whole;
    std::string error;
    ASSERT_TRUE(whole.Read(rec, error)) << error;
    EXPECT_EQ(whole.frames.size(), 150u);
    GameRun::keptFrameLimit = limit;
}

// The Keep replay button of the level-complete screen writes the drive so far into replays/;
// that file replays headless to the same completed level. Bad recordings are usage errors.
TEST(Replay, TheKeptReplayOfAWonLevelWinsItAgainAndBadFilesAreRefused) {
    Harness h;
    std::string script = h.dataDir + "/keep.txt", first = h.dataDir + "/first.json";
    // Pressed once a second until the complete screen shows (a click on a hidden button only warns).
    {
        std::ofstream out(script);
        for (int t = 20; t <= 90; ++t) out << t << " click Screens/LevelComplete/KeepReplay\n";
    }
    ASSERT_EQ(h.RunJunction({"--headless", "--level", "1", "--autopilot", "--script", script, "--summary-json", first}),
              0);
    ASSERT_TRUE(Log::Contains("Replay kept: " + h.dataDir + "/replays/level1-"));
    std::string kept;
    for (const auto& e : std::filesystem::directory_iterator(h.dataDir + "/replays")) kept = e.path().string();
    ASSERT_FALSE(kept.empty());

    Harness again;  // another data folder: the replay starts from the recorded saves
    std::string second = again.dataDir + "/second.json";
    EXPECT_EQ(again.RunJunction({"--headless", "--replay", kept, "--summary-json", second}), 0);
    nlohmann::json a = ReadJson(first), b = ReadJson(second);
    EXPECT_EQ(b["outcome"], "complete");
    for (const char* k : {"coins", "coins_before", "coins_after", "time_taken", "distance", "experience", "screens"})
        EXPECT_EQ(b[k], a[k]) << k;

    std::string bad = again.dataDir + "/bad.json";
    for (const std::string& text : {std::string("not json"), std::string(R"({"format":"something else"})"),
                                    std::string(R"({"format":"junction-express recording","version":1,"scene":"",)"
                                                R"("mode":"","autopilot":false,"script":"","end_after_level":true,)"
                                                R"("prefs":null,"frames":[[-1,1280,720]]})")}) {
        std::ofstream(bad) << text;
        EXPECT_EQ(again.RunJunction({"--headless", "--replay", bad}), 2) << text;
    }
    EXPECT_EQ(again.RunJunction({"--headless", "--replay", kept, "--level", "2"}), 2);
}

// Whatever sits at the recording's path is checked before it is read: members of the wrong type,
// absurd nesting, a FIFO or a device are a usage error with a reason, never an abort or a hang.
TEST(Replay, HostileRecordingsAreRefusedBeforeTheyCost) {
    Harness h;
    const std::string head = R"({"format":"junction-express recording","version":1,"scene":"","mode":"",)"
                             R"("autopilot":false,"script":"","end_after_level":true,)";
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string bad[] = {
        R"({"format":"junction-express recording","version":[1]})",
        R"({"format":"junction-express recording","version":"1"})",
        R"({"format":5,"version":1})",
        head + R"("prefs":)" + deep + R"(,"frames":[]})",
        head + R"("prefs":null,"frames":[[0.02,1280,720,["key",1e30,1,0,0,0]]]})",
        head + R"("prefs":null,"frames":[[0.02,1e12,720]]})",
        head + R"("prefs":null,"frames":[[0.02,1280,720,["move",0,1e39,0,0,0]]]})",
        head + R"("prefs":null,"level":"1","frames":[]})",
        head + R"("prefs":null,"frames":{"0":[0.02,1280,720]}})",
    };
    const std::string path = h.dataDir + "/bad.json";
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 90));
        std::ofstream(path, std::ios::trunc) << text;
        InputRecording r;
        std::string error;
        EXPECT_FALSE(r.Read(path, error));
        EXPECT_NE(error.find("not a recording of this game"), std::string::npos) << error;
    }
    const std::string fifo = h.dataDir + "/fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& special : {fifo, std::string("/dev/zero"), h.dataDir}) {
        SCOPED_TRACE(special);
        InputRecording r;
        std::string error;
        EXPECT_FALSE(r.Read(special, error));
        EXPECT_NE(error.find("cannot read the recording"), std::string::npos) << error;
    }
    EXPECT_EQ(h.RunJunction({"--headless", "--replay", fifo}), 2);
}

// A save file the store cannot use is no part of a recording: a drive that started from a
// 100,000-deep prefs.json is recorded (and replayed) as one from the defaults.
TEST(Replay, ADriveFromAnAbsurdlyDeepSaveFileIsRecordedAndReplays) {
    Harness h;
    std::ofstream(h.dataDir + "/prefs.json") << std::string(100000, '[') << std::string(100000, ']');
    const std::string rec = h.dataDir + "/drive.json";
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "1", "--frames", "30", "--record", rec}), 3);
    InputRecording r;
    std::string error;
    ASSERT_TRUE(r.Read(rec, error)) << error;
    EXPECT_TRUE(r.prefs.is_null());
    EXPECT_EQ(r.frames.size(), 30u);
    Harness again;
    EXPECT_EQ(again.RunJunction({"--headless", "--replay", rec}), 3);
}

namespace {
// The terrain texture set a run of level 4 picks, and the run's summary.
int TerrainSet(std::vector<std::string> args, const std::string& summary) {
    RunPlan plan;
    std::string error;
    args.insert(args.end(), {"--headless", "--summary-json", summary});
    if (!RunPlan::FromArguments(args, plan, error)) return -2;
    GameRun run(plan);
    if (!run.Start()) return -3;
    for (int f = 0; f < 30; ++f) run.Step(1.0f / 60);
    int set = ChangeEnviroment::Instance ? ChangeEnviroment::Instance->selectedtexture : -1;
    run.Finish();
    return set;
}
}  // namespace

// One generator for the run: seeded by --seed, else by the clock; the seed is in the summary and
// in the recording, and a replay makes the same random choices as the drive it plays.
TEST(Replay, TheSeedMakesTheRunsRandomChoicesAndAReplayMakesThemAgain) {
    Harness h;
    std::string summary = h.dataDir + "/summary.json", rec = h.dataDir + "/drive.json";
    std::set<int> sets;
    for (int seed = 1; seed <= 12; ++seed) {
        int set = TerrainSet({"--level", "4", "--data-dir", h.dataDir, "--seed", std::to_string(seed)}, summary);
        ASSERT_GE(set, 0);
        sets.insert(set);
        EXPECT_EQ(ReadJson(summary)["seed"], seed);
        EXPECT_EQ(TerrainSet({"--level", "4", "--data-dir", h.dataDir, "--seed", std::to_string(seed)}, summary), set);
    }
    EXPECT_EQ(sets.size(), 3u) << "every texture set is chosen by some seed";

    // Unseeded, recorded, then replayed.
    int drive = TerrainSet({"--level", "4", "--data-dir", h.dataDir, "--record", rec}, summary);
    nlohmann::json seed = ReadJson(summary)["seed"];
    ASSERT_TRUE(seed.is_number_unsigned());
    EXPECT_EQ(ReadJson(rec)["seed"], seed);
    EXPECT_EQ(TerrainSet({"--replay", rec}, summary), drive);
    EXPECT_EQ(ReadJson(summary)["seed"], seed);

    RunPlan plan;
    std::string error;
    EXPECT_FALSE(RunPlan::FromArguments({"--headless", "--seed", "-1"}, plan, error));
    EXPECT_FALSE(RunPlan::FromArguments({"--headless", "--replay", rec, "--seed", "3"}, plan, error));
}
