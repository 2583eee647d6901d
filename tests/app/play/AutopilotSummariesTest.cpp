// The autopilot's summary of every level and of the coin mode, byte for byte as the executable
// wrote it when the files in summaries/ were made. A change that should move a figure rewrites
// them in the same commit: JX_WRITE_SUMMARIES=1 build/tests/test_app_play
// --gtest_filter='*AutopilotSummaries*'.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/Harness.h"

namespace {
std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Compare(const std::string& name, std::vector<std::string> args) {
    SCOPED_TRACE(name);
    Harness h;
    std::string summary = h.dataDir + "/summary.json";
    // A fixed seed: the run's random choices (and the seed itself) are in the summary.
    args.insert(args.end(), {"--headless", "--autopilot", "--seed", "12345", "--summary-json", summary});
    ASSERT_EQ(h.RunJunction(args), 0);
    std::string expected = std::string(JX_SOURCE_DIR) + "/tests/app/play/summaries/" + name + ".json";
    if (std::getenv("JX_WRITE_SUMMARIES")) {
        std::ofstream(expected, std::ios::binary) << Read(summary);
        return;
    }
    EXPECT_EQ(Read(summary), Read(expected));
}
}  // namespace

// One case a level, so that a slow (sanitizer) build spreads them over the cores.
class AutopilotSummaries : public ::testing::TestWithParam<int> {};

TEST_P(AutopilotSummaries, AsBefore) {
    const int level = GetParam();
    if (level == 0) return Compare("free", {"--mode", "Free"});
    char name[16];
    std::snprintf(name, sizeof name, "level%02d", level);
    Compare(name, {"--level", std::to_string(level)});
}

// 1 to 20 are the levels, 0 the coin mode.
INSTANTIATE_TEST_SUITE_P(EveryLevelAndTheCoinMode, AutopilotSummaries, ::testing::Range(0, 21), [](const auto& info) {
    return info.param ? "level" + std::to_string(info.param) : std::string("free");
});
