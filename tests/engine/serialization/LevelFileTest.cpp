/*
 * Tests level files, JSON that describes tracks, junctions and zones and becomes a tree of objects
 * when a scene entry names the level. Tracks turn into splines with control points, a junction
 * links points of different tracks, and a zone is placed by its distance or fraction along a
 * track. The scene entry can rename, move and override the level. Faulty levels must fail the load
 * with a message that gives the file and the path within it.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/spline/SplineConnection.h"
#include "engine/spline/SplineControlPoint.h"
#include "engine/spline/SplineTrack.h"
#include "tests/engine/serialization/SerializationFixture.h"

namespace {
// "main" has points at z 0, 100 and 200, and "siding" starts where its middle point lies. The
// junction joins the two as "main:1" and "siding:0", a track name with a point index counted from
// 0. References such as "#junctions/j1" start at the level's root, not the scene's.
const char* kLevel = R"({
  "name": "Level1",
  "tracks": [
    {"name": "main", "points": [[0, 0, 0], [0, 0, 100], [0, 0, 200]]},
    {"name": "siding", "points": [[0, 0, 100], [-30, 0, 180]]}],
  "junctions": [{"name": "j1", "tag": "Junction", "points": ["main:1", "siding:0"],
                 "components": [{"type": "Target"}]}],
  "zones": [
    {"name": "signal_1", "track": "main", "at": 50, "offset": [3, 0, 0], "size": [6, 6, 4], "tag": "Signal",
     "components": [{"type": "AllTypes", "fields": {"go": "#junctions/j1", "tr": "#tracks/siding"}}],
     "children": [{"name": "lamp"}]},
    {"track": "main", "fraction": 1, "turn": [0, 180, 0]}],
  "objects": [{"name": "scenery"}]
})";
}  // namespace

TEST_F(SerializationTest, LevelFilesBecomeTracksJunctionsAndPlacedZones) {
    SceneLoader::SetFileText("levels/01.json", kLevel);
    // The entry's "name" wins over the file's "Level1", and its transform moves the whole level by
    // 1000 along z. The override finds its object by a path from the level's root and adds to the
    // fields set in the file: "go" and "tr" remain. Its "#/world" starts at the scene's root.
    ASSERT_TRUE(Load(R"([{"name": "world"}, {"level": "01", "name": "L1", "transform": {"position": [0, 0, 1000]},
        "overrides": [{"object": "zones/signal_1", "components": [{"type": "AllTypes", "fields": {"i": 4, "gos": ["#/world"]}}]}]}])"))
        << h.lastError;
    h.Step();
    auto* main = Comp<SplineTrack>("L1/tracks/main");
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->length(), 200.0f);
    auto* cp1 = Comp<SplineControlPoint>("L1/tracks/main/CP1");
    auto* sidingStart = Comp<SplineControlPoint>("L1/tracks/siding/CP0");
    ASSERT_TRUE(cp1 && sidingStart);
    EXPECT_EQ(cp1->index, 1);
    auto* junction = Comp<SplineConnection>("L1/junctions/j1");
    ASSERT_NE(junction, nullptr);
    // Seen from the point on "main", the other end of the junction is the siding's first point.
    EXPECT_EQ(junction->FirstOther(cp1), sidingStart);
    EXPECT_EQ(Get("L1/junctions/j1")->tag(), "Junction");

    GameObject* signal = Get("L1/zones/signal_1");
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(signal->tag(), "Signal");
    Vector3 p = signal->transform->position();
    EXPECT_NEAR(p.x, 3, 1e-3);
    // The entry's 1000 plus the zone's 50 along the track; the offset moves it sideways, to x 3.
    EXPECT_NEAR(p.z, 1050, 1e-2);
    auto* box = signal->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The zone's "size" became a box that acts as a trigger.
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, Vector3(6, 6, 4));
    auto* a = signal->GetComponent<AllTypes>();
    EXPECT_EQ(a->go.get(), Get("L1/junctions/j1"));
    EXPECT_EQ(a->tr.get(), main->transform->parent()->Find("siding"));
    EXPECT_EQ(a->i, 4);
    EXPECT_EQ(a->gos[0].get(), Get("world"));
    EXPECT_NE(Get("L1/zones/signal_1/lamp"), nullptr);

    // The second zone has no name and gets one from its index in the list.
    GameObject* end = Get("L1/zones/zone_1");
    ASSERT_NE(end, nullptr);
    // Fraction 1 is the end of the track: 1000 plus the full length of 200.
    EXPECT_NEAR(end->transform->position().z, 1200, 1e-2);
    EXPECT_NEAR(end->transform->eulerAngles().y, 180, 0.1);
    EXPECT_NE(Get("L1/scenery"), nullptr);
    // No helper object of this name may be left in the scene by the build.
    EXPECT_EQ(Get("scratch track"), nullptr);

    GameObject* spawned = SceneLoader::SpawnLevel("01");
    ASSERT_NE(spawned, nullptr);
    // No scene entry renames it here, so the root keeps the name from the file.
    EXPECT_EQ(spawned->name, "Level1");
}

TEST_F(SerializationTest, LevelMistakesNameTheLevelFileAndPath) {
    // Limits are tried just past their edge: "at" 11 on a track of length 10, and point index 2
    // where two points allow only 0 and 1. The zone with both an unknown track and an unknown
    // component type shows that the track is checked first. A level that includes itself has to be
    // refused, as expanding it would never end.
    struct Case {
        const char* level;
        const char* message;
    } cases[] = {
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0]]}]})",
         "levels/02.json: /tracks/0/points: a track needs at least 2 points"},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]}], "zones": [{"track": "b", "at": 1}]})",
         "levels/02.json: /zones/0/track: no track \"b\" in this level"},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]}], "zones": [{"track": "a", "at": 11}]})",
         "levels/02.json: /zones/0/at: expected a distance from 0 to the track's length 10"},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]}], "zones": [{"track": "a", "at": 1, "transform": {}}]})",
         "levels/02.json: /zones/0/transform: a zone is placed by \"track\""},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]}], "junctions": [{"points": ["a:0", "a:2"]}]})",
         "levels/02.json: /junctions/0/points/1: track \"a\" has 2 points"},
        {R"({"tracks": [], "zones": [{"track": "a", "at": 0, "components": [{"type": "Nope"}]}]})",
         "levels/02.json: /zones/0/track: no track \"a\""},
        {R"({"trains": []})", "levels/02.json: /trains: unknown key \"trains\" in a level"},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]], "components": 3}]})",
         "levels/02.json: /tracks/0/components: expected an array of components"},
        {R"({"tracks": [{"name": "a", "points": [[0, 0, 0], [0, 0, 10]]}], "zones": [{"track": "a", "fraction": 2}]})",
         "levels/02.json: /zones/0/fraction: expected a fraction from 0 to 1"},
        {R"({"objects": [{"level": "02"}]})", "levels/02.json: /objects/0/level: level \"02\" includes itself"},
    };
    for (const Case& c : cases) {
        // Replaces the text of the case before under the same name, so each load reads its own
        // level.
        SceneLoader::SetFileText("levels/02.json", c.level);
        EXPECT_FALSE(Load(R"([{"level": "02"}])"));
        EXPECT_NE(h.lastError.find(c.message), std::string::npos) << h.lastError;
        // A failed load leaves nothing behind, not even the tracks that were valid.
        EXPECT_TRUE(AllGameObjects().empty());
    }
    // With no level file to blame, the path points at the entry in the scene.
    EXPECT_FALSE(Load(R"([{"level": "nope"}])"));
    EXPECT_NE(h.lastError.find("/objects/0/level: no level \"nope\""), std::string::npos) << h.lastError;
}
