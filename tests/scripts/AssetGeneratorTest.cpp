/*
 * Checks that the Python asset generator and the engine compute the same curve for every track of
 * the shipped levels. The generator writes a report of lengths, control point distances and
 * sampled positions. The test then builds each track from its level file in a SplineTrack and
 * compares the two within kTolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/spline/SplineTrack.h"
#include "tests/support/Harness.h"

namespace {

// Zones and coins are placed by distances the generator measures on its own copy of the curve, and
// written to 0.01 units; the engine must find them where the generator meant them to be.
constexpr double kTolerance = 0.01;

// Parses without exceptions: a missing or broken file gives a discarded value, which the callers
// catch with their is_array and is_object checks.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(AssetGenerator, CurvesAgreeWithTheEngineOnEveryLevelTrack) {
    Harness h;
    std::string report = h.dataDir + "/curves.json";
    std::string cmd = "python3 '" JX_SOURCE_DIR "/scripts/make_gameplay_assets.py' --curve-report '" + report + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    nlohmann::json levels = ReadJson(report)["levels"];
    ASSERT_TRUE(levels.is_array());
    ASSERT_EQ(levels.size(), 20u);

    int tracks = 0;
    for (const auto& level : levels) {
        std::string name = level["level"].get<std::string>();
        nlohmann::json file = ReadJson(JX_SOURCE_DIR "/assets/levels/" + name + ".json");
        ASSERT_TRUE(file.is_object()) << name;
        for (const auto& measured : level["tracks"]) {
            std::string where = "level " + name + ", track " + measured["name"].get<std::string>();
            // Tracks are paired by name, so their order in the report and in the level file may
            // differ.
            auto shipped = std::find_if(file["tracks"].begin(), file["tracks"].end(),
                                        [&](const nlohmann::json& t) { return t["name"] == measured["name"]; });
            ASSERT_NE(shipped, file["tracks"].end()) << where;
            std::vector<Vector3> points;
            for (const auto& p : (*shipped)["points"]) points.push_back({p[0], p[1], p[2]});
            auto* track = GameObject::Create(where)->AddComponent<SplineTrack>();
            track->SetPoints(points);
            ASSERT_TRUE(track->IsInitialized()) << where;
            ++tracks;

            EXPECT_NEAR(track->ExactLength(), measured["length"].get<double>(), kTolerance) << where;
            const auto& distances = measured["pointDistances"];
            // Asserted before the loop, because the loop indexes both lists by the same i.
            ASSERT_EQ(distances.size(), points.size()) << where;
            for (size_t i = 0; i < points.size(); ++i)
                EXPECT_NEAR(track->ExactControlPointDistance(static_cast<int>(i)), distances[i].get<double>(),
                            kTolerance)
                    << where << ", point " << i;
            double worst = 0;
            double worstAt = 0;
            // A sample is a distance followed by the x, y and z the generator found there. Only
            // the largest gap is kept, so a curve that disagrees gives one failure naming its
            // worst place instead of one for every sample.
            for (const auto& s : measured["samples"]) {
                double d = s[0].get<double>();
                Vector3 p = track->PositionAtDistance(static_cast<float>(d));
                double off = std::hypot(p.x - s[1].get<double>(), p.y - s[2].get<double>(), p.z - s[3].get<double>());
                if (off > worst) worst = off, worstAt = d;
            }
            EXPECT_LE(worst, kTolerance) << where << ", at distance " << worstAt;
        }
    }
    // Every level's main line and its loops.
    EXPECT_GE(tracks, 20);
}
