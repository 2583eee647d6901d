#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/support/Harness.h"

namespace {
// A driven level: pause, take the pause screen's video for coins, resume. The summary lists the
// ads shown and the rewards granted; with the primary network's fill off the same video comes
// from the secondary network.
TEST(HeadlessAds, ThePauseCoinsVideoShowsInTheSummaryFromWhicheverNetworkFills) {
    struct Case {
        const char* primaryFill;
        const char* network;
    };
    for (Case c : {Case{"true", "primary"}, Case{"false", "secondary"}}) {
        SCOPED_TRACE(c.network);
        Harness h;
        const std::string script = h.dataDir + "/pause-coins.txt", summary = h.dataDir + "/summary.json";
        std::ofstream(script) << "3.2 click Screens/ObjectivePanel/Ok\n"
                                 "4 click GameplayCanvas/Pause\n"
                                 "4.5 click Screens/PauseMenu/Coins\n"
                                 "9 click Screens/PauseMenu/Resume\n";
        ASSERT_EQ(h.RunJunction({"--headless", "--level", "1", "--script", script, "--frames", "600", "--summary-json",
                                 summary, "--set", std::string("ads.primary.fill=") + c.primaryFill, "--set",
                                 "ads.video_seconds=3", "--set", "ads.interstitial_seconds=1"}),
                  3)
            << "the level is left unfinished";
        std::ifstream in(summary);
        nlohmann::json s = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(s.is_object());
        EXPECT_EQ(s["rewards"], nlohmann::json::array({10}));
        bool found = false;
        for (const auto& ad : s["ads"])
            if (ad["format"] != "Banner" && ad["placement"] == "Coins_PauseButton") {
                found = true;
                EXPECT_EQ(ad["network"], c.network);
            }
        EXPECT_TRUE(found) << s["ads"].dump();
    }
}
}  // namespace
