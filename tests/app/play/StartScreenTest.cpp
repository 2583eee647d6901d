#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/Harness.h"

// The build list starts at the start screen, and its Play button drives the stored level.
TEST(StartScreen, PlayStartsTheStoredLevel) {
    Harness h;
    std::string script = h.dataDir + "/play.txt";
    std::ofstream(script) << "0.5 click MenuCanvas/Play\n";
    std::string summary = h.dataDir + "/summary.json";
    h.RunJunction(
        {"--headless", "--frames", "120", "--script", script, "--scene", "MenuScene", "--summary-json", summary});
    std::ifstream in(summary);
    nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(s["scene"], "SampleScene");
    EXPECT_EQ(s["level"], 1);
}
