// A level's junction as the movers meet it: the switch sits on the point they pass, and the
// connection leads onto the branch and, at the branch's end, back onto the main line.
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineMover.h"
#include "engine/spline/SplineTrack.h"
#include "tests/engine/serialization/SerializationFixture.h"

namespace {
const char* kLoopLevel = R"({
  "tracks": [
    {"name": "main", "points": [[0, 0, 0], [0, 0, 100], [0, 0, 200], [0, 0, 300]]},
    {"name": "loop", "points": [[0, 0, 100], [25, 0, 150], [25, 0, 250], [0, 0, 300]]}],
  "junctions": [
    {"name": "out", "points": ["main:1", "loop:0"], "pointComponents": [{"type": "Target", "fields": {"hits": 7}}]},
    {"name": "back", "points": ["loop:3", "main:3"]}]
})";
}  // namespace

TEST_F(SerializationTest, LevelJunctionSwitchSitsOnThePointAndLeadsOntoTheBranch) {
    SceneLoader::SetFileText("levels/03.json", kLoopLevel);
    ASSERT_TRUE(Load(R"([{"level": "03", "name": "L3"}, {"name": "car"}])")) << h.lastError;
    auto* out = Comp<SplineControlPoint>("L3/tracks/main/CP1");
    auto* loopStart = Comp<SplineControlPoint>("L3/tracks/loop/CP0");
    ASSERT_TRUE(out && loopStart);
    ASSERT_NE(out->GetComponent<Target>(), nullptr);
    EXPECT_EQ(out->GetComponent<Target>()->hits, 7);
    EXPECT_EQ(Get("L3/junctions/out")->GetComponent<Target>(), nullptr);
    ASSERT_NE(out->connection.get(), nullptr);
    EXPECT_EQ(out->connection->FirstOther(out), loopStart);

    // A mover that turns wherever the point carries the switch, as a game's junction handler does.
    auto* main = Comp<SplineTrack>("L3/tracks/main");
    auto* mover = Get("car")->AddComponent<SplineMover>();
    mover->track = main;
    mover->speed = 50;
    mover->startPosition = 50;
    std::vector<std::string> passed;
    mover->onControlPointReached.AddListener([&](SplineMoverEventArgs& e) {
        passed.push_back(e.controlPoint->gameObject->path());
        if (e.controlPoint->GetComponent<Target>() && e.controlPoint->connection)
            e.ContinueFrom(e.controlPoint->connection->FirstOther(e.controlPoint));
    });
    h.Step();
    ASSERT_TRUE(mover->isPlaying());
    h.StepSeconds(2.0f);  // 100 units: onto the loop at main's CP1
    EXPECT_EQ(mover->track.get(), Comp<SplineTrack>("L3/tracks/loop"));
    EXPECT_GT(Get("car")->transform->position().x, 5.0f);
    h.StepSeconds(4.0f);  // the loop's end follows its connection back onto main's last point
    EXPECT_EQ(mover->track.get(), main);
    ASSERT_FALSE(passed.empty());
    EXPECT_EQ(passed.front(), "L3/tracks/main/CP1");
}

TEST_F(SerializationTest, LevelPointComponentsMistakesNameThePath) {
    SceneLoader::SetFileText("levels/04.json", R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]},
        {"name": "b", "points": [[0, 0, 0], [5, 0, 10]]}],
        "junctions": [{"points": ["a:0", "b:0"], "pointComponents": [{"type": "Nope"}]}]})");
    EXPECT_FALSE(Load(R"([{"level": "04"}])"));
    EXPECT_NE(h.lastError.find("levels/04.json: /junctions/0/pointComponents/0/type: unknown component type \"Nope\""),
              std::string::npos)
        << h.lastError;
    EXPECT_TRUE(AllGameObjects().empty());
}
