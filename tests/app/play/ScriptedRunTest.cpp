#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "tests/support/Harness.h"

namespace {
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Has(const nlohmann::json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}
}  // namespace

// The example scripts in docs/ win their levels headless. Their answers to the freezing prompts
// (and the Resume of level 1's pause) come while game time stands still: counted in game time,
// they would never come.
TEST(ScriptedRun, TheExampleScriptsAnswerThePromptsAndWin) {
    struct Case {
        const char* level;
        const char* script;
        std::vector<std::string> prompts, screens;
    };
    const Case cases[] = {
        // The rating prompt pops up over the level-complete screen.
        {"1", "level1.txt", {"hand1", "hand3New"}, {"statement", "pause", "level_complete", "rating"}},
        {"3", "level3.txt", {"hand3", "hand4", "hand5"}, {"statement", "level_complete", "rating"}},
    };
    for (const Case& c : cases) {
        Harness h;
        std::string summary = h.dataDir + "/summary.json";
        EXPECT_EQ(h.RunJunction({"--headless", "--level", c.level, "--script",
                                 std::string(JX_SOURCE_DIR "/docs/scripts/") + c.script, "--summary-json", summary}),
                  0)
            << c.script;
        nlohmann::json s = ReadJson(summary);
        EXPECT_EQ(s["outcome"], "complete") << c.script;
        EXPECT_EQ(s["prompts"], c.prompts) << c.script;
        EXPECT_EQ(s["screens"], c.screens) << c.script;
        EXPECT_GT(s["real_time"].get<double>(), s["game_time"].get<double>() + 1.0) << "frozen time counted";
        EXPECT_TRUE(Log::Contains("Prompt shown: " + c.prompts.back() + " (real ")) << c.script;
    }
}

// The autopilot drives level 1 while the script pauses and resumes; the level's start and end
// reach analytics.jsonl in the data folder.
TEST(ScriptedRun, AutopilotDrivesWhileTheScriptClicksAndTheJournalIsWritten) {
    Harness h;
    std::string script = h.dataDir + "/pause.txt", summary = h.dataDir + "/summary.json";
    std::ofstream(script) << "5 click GameplayCanvas/Pause\n8 click Screens/PauseMenu/Resume\n";
    EXPECT_EQ(
        h.RunJunction({"--headless", "--level", "1", "--autopilot", "--script", script, "--summary-json", summary}), 0);
    nlohmann::json s = ReadJson(summary);
    EXPECT_EQ(s["outcome"], "complete");
    EXPECT_TRUE(Has(s["screens"], "pause"));
    // Three seconds paused, and the one second the autopilot reads the mission statement.
    EXPECT_NEAR(s["real_time"].get<double>() - s["game_time"].get<double>(), 4.0, 0.2);

    std::string journal = ReadText(h.dataDir + "/analytics.jsonl");
    EXPECT_NE(journal.find(R"("status":"Start","progression":"Mode Challenge Level 1")"), std::string::npos) << journal;
    EXPECT_NE(journal.find(R"("status":"Complete","progression":"Mode Challenge Level 1")"), std::string::npos)
        << journal;
}

// A button on the fail screen is clicked while the game is frozen: Replay starts the level again.
TEST(ScriptedRun, ReplayOnTheFrozenFailScreen) {
    Harness h;
    std::string script = h.dataDir + "/crash.txt";
    std::ofstream(script) << "0.5 throttle 24\n3.2 click Screens/ObjectivePanel/Ok\n14 brake down\n14.5 brake up\n14.5 "
                             "throttle 24  # flat out into the hurdle\n"
                             "87 click Screens/LevelFail/Replay\n";
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "3", "--script", script}), 3);  // not completed
    EXPECT_TRUE(Log::Contains("Outcome: level failed"));
    EXPECT_TRUE(Log::Contains("Screen shown: loading"));
    EXPECT_FALSE(Log::Contains("no active button"));
    std::string journal = ReadText(h.dataDir + "/analytics.jsonl");
    size_t first = journal.find(R"("status":"Start")");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(journal.find(R"("status":"Start")", first + 1), std::string::npos) << "the replay started the level";
}

// A level's headless timeline tells its story in order: the intro, the mission statement, the
// objective banner, the level-complete screen.
TEST(ScriptedRun, TheTimelineShowsIntroStatementBannerAndEndInOrder) {
    Harness h;
    EXPECT_EQ(h.RunJunction({"--headless", "--level", "1", "--autopilot"}), 0);
    const char* story[] = {"Level intro: 3 s", "Level intro over: objectives started", "Screen shown: statement",
                           "Objective banner: objective 2 of 2", "Screen shown: level_complete"};
    size_t next = 0;
    for (const LogEntry& e : Log::Captured())
        if (next < std::size(story) && e.message.find(story[next]) != std::string::npos) ++next;
    EXPECT_EQ(next, std::size(story)) << "missing or out of order: " << (next < std::size(story) ? story[next] : "");
}

// A prompt hidden for a while behind a screen is still the one prompt: in a keyboard drive of
// level 1, hand1 shows at the start, stays up behind the mission statement, and is listed once.
TEST(ScriptedRun, APromptBehindTheStatementIsListedOnce) {
    Harness h;
    std::string script = h.dataDir + "/keys.txt", summary = h.dataDir + "/summary.json";
    std::ofstream(script) << "6 key Return down\n6.1 key Return up\n7 key W down\n8 key W up\n";
    h.RunJunction({"--headless", "--level", "1", "--script", script, "--frames", "900", "--summary-json", summary});
    nlohmann::json s = ReadJson(summary);
    EXPECT_EQ(s["prompts"], nlohmann::json::array({"hand1"}));
    EXPECT_EQ(Log::Count("Prompt shown: hand1 "), 1);
}
