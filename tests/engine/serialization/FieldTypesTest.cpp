/*
 * Tests how fields and object entries in scene JSON become live values, and how they are written
 * back. One large scene is loaded and checked by ExpectAll, then written out, loaded again and
 * checked by the same function, so a loss in either direction shows. The other tests cover the
 * alternative notations for colours and rotations, the keys of an object entry outside its
 * components, and the flat dump of a scene.
 */
#include <nlohmann/json.hpp>

#include "engine/serialization/SceneWriter.h"
#include "tests/engine/serialization/SerializationFixture.h"

namespace {
// The holder stands before the "markers" it refers to, so references can't be resolved while its
// entry is being read. Several values sit at an edge: an empty string, an empty inner list, a null
// reference, a double far beyond float range and a "clamped" value above its limit.
const char* kAll = R"([
  {"name": "holder", "components": [{"type": "AllTypes", "fields": {
      "b": true, "i": -42, "f": 2.5, "d": 1e100, "s": "Zug \u00fc",
      "v2": [1, 2], "v3": [1, 2, 3], "q": [0, 90, 0], "c": "#FF000080",
      "mode": "Express", "ints": [1, 2, 3], "strs": ["a", ""], "points": [[0, 0, 0], [0, 0, 100]],
      "grid": [[1], [], [2, 3]],
      "stop": {"name": "Central", "at": 120, "marker": "#markers/m1", "platforms": [1, 2]},
      "stops": [{"name": "A"}, {"name": "B", "marker": "#markers/m2"}],
      "go": "#markers", "tr": "#markers/m1", "target": "#markers/m2:Target",
      "gos": ["#markers/m1", "#markers/m2", null],
      "clamped": 50
  }}]},
  {"name": "markers", "children": [
      {"name": "m1"},
      {"name": "m2", "components": [{"type": "Target"}]}]}
])";

// ASSERT macros return without a value, so this has to be a void function. A failed one leaves
// only this helper; the calling test goes on.
void ExpectAll(AllTypes* a) {
    ASSERT_NE(a, nullptr);
    GameObject* m1 = GameObject::Find("markers/m1");
    GameObject* m2 = GameObject::Find("markers/m2");
    EXPECT_TRUE(a->b);
    EXPECT_EQ(a->i, -42);
    EXPECT_FLOAT_EQ(a->f, 2.5f);
    EXPECT_DOUBLE_EQ(a->d, 1e100);
    EXPECT_EQ(a->s, "Zug \xc3\xbc");
    EXPECT_EQ(a->v2, Vector2(1, 2));
    EXPECT_EQ(a->v3, Vector3(1, 2, 3));
    // Compared by the angle between them, because q and -q are the same rotation and the
    // conversion rounds.
    EXPECT_NEAR(Quaternion::Angle(a->q, Quaternion::Euler(0, 90, 0)), 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(a->c.r, 1.0f);
    EXPECT_FLOAT_EQ(a->c.g, 0.0f);
    // The last two hex digits are alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(a->c.a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(a->mode, Mode::Express);
    EXPECT_EQ(a->ints, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a->strs, (std::vector<std::string>{"a", ""}));
    ASSERT_EQ(a->points.size(), 2u);
    EXPECT_EQ(a->points[1], Vector3(0, 0, 100));
    EXPECT_EQ(a->grid, (std::vector<std::vector<float>>{{1}, {}, {2, 3}}));
    EXPECT_EQ(a->stop.name, "Central");
    EXPECT_FLOAT_EQ(a->stop.at, 120);
    EXPECT_EQ(a->stop.marker.get(), m1);
    EXPECT_EQ(a->stop.platforms, (std::vector<int>{1, 2}));
    ASSERT_EQ(a->stops.size(), 2u);
    // The entry "A" has no "marker" key, which leaves the reference null.
    EXPECT_EQ(a->stops[0].marker.get(), nullptr);
    EXPECT_EQ(a->stops[1].marker.get(), m2);
    EXPECT_EQ(a->go.get(), GameObject::Find("markers"));
    EXPECT_EQ(a->tr.get(), m1->transform);
    EXPECT_EQ(a->target.get(), m2->GetComponent<Target>());
    ASSERT_EQ(a->gos.size(), 3u);
    EXPECT_EQ(a->gos[0].get(), m1);
    EXPECT_EQ(a->gos[1].get(), m2);
    // A null in the list keeps its place, hence three elements and not two.
    EXPECT_EQ(a->gos[2].get(), nullptr);
    // The file says 50, and writing the field directly would have kept it.
    EXPECT_FLOAT_EQ(a->clamped(), 10.0f);  // through the setter
}
}  // namespace

TEST_F(SerializationTest, EveryFieldTypeLoads) {
    ASSERT_TRUE(Load(kAll)) << h.lastError;
    ExpectAll(Comp<AllTypes>("holder"));
}

TEST_F(SerializationTest, EveryFieldTypeSurvivesWritingAndReadingBack) {
    ASSERT_TRUE(Load(kAll)) << h.lastError;
    nlohmann::json objects = nlohmann::json::array();
    // Only the roots are passed in, as an entry carries its children with it; adding the children
    // too would write them twice.
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
        objects.push_back(SceneWriter::ObjectEntry(root, false));
    // The inner braces form a key and value pair, so this is an object with the single key
    // "objects".
    std::string text = nlohmann::json{{"objects", objects}}.dump();
    ASSERT_TRUE(h.LoadScene(text, "Reloaded")) << h.lastError << "\n" << text;
    ExpectAll(Comp<AllTypes>("holder"));
}

TEST_F(SerializationTest, ColoursAndRotationsAcceptEveryWrittenForm) {
    ASSERT_TRUE(Load(R"([{"name": "a", "components": [{"type": "AllTypes", "fields": {"c": [0.5, 0.25, 1]}}]},
                         {"name": "b", "components": [{"type": "AllTypes", "fields": {"c": "#00ff00", "q": [0, 0, 0, 1]}}]},
                         {"name": "c", "components": [{"type": "AllTypes", "fields": {"c": [1, 1, 1, 0], "f": "NaN"}}]}])"))
        << h.lastError;
    // Three numbers leave alpha at 1, as do six hex digits; a fourth number sets it, as for "c"
    // below.
    EXPECT_EQ(Comp<AllTypes>("a")->c, Color(0.5f, 0.25f, 1, 1));
    EXPECT_EQ(Comp<AllTypes>("b")->c, Color(0, 1, 0, 1));
    // Four numbers are the quaternion itself with w last, while three, as in the large scene
    // above, are Euler angles in degrees.
    EXPECT_EQ(Comp<AllTypes>("b")->q, Quaternion::identity());
    EXPECT_EQ(Comp<AllTypes>("c")->c, Color(1, 1, 1, 0));
    // JSON has no literal for NaN, so a float field takes it as a string. NaN never equals itself,
    // which rules out a plain comparison.
    EXPECT_TRUE(std::isnan(Comp<AllTypes>("c")->f));
}

TEST_F(SerializationTest, ObjectEntriesSetNameTagLayerActiveAndTransform) {
    ASSERT_TRUE(Load(R"([/* comments are allowed */ {"name": "cab", "tag": "Player", "layer": 8, "active": false,
                          "transform": {"position": [1, 2, 3], "rotation": [0, 180, 0], "scale": [2, 2, 2]},  // line comments too
                          "components": [{"type": "Target", "enabled": false}],
                          "children": [{"name": "seat"}]}])"))
        << h.lastError;
    GameObject* cab = Get("cab");
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(cab->tag(), "Player");
    EXPECT_EQ(cab->layer, 8);
    EXPECT_FALSE(cab->activeSelf());
    // The seat is not switched off itself; it is inactive through its parent.
    EXPECT_FALSE(Get("cab/seat")->activeInHierarchy());
    EXPECT_EQ(cab->transform->localPosition, Vector3(1, 2, 3));
    EXPECT_NEAR(cab->transform->eulerAngles().y, 180.0f, 0.01f);
    EXPECT_EQ(cab->transform->localScale, Vector3(2, 2, 2));
    EXPECT_FALSE(cab->GetComponent<Target>()->enabled());
    EXPECT_EQ(Target::awakes, 0);  // inactive: no Awake yet
    cab->SetActive(true);
    // Awake follows activation even though the component is disabled.
    EXPECT_EQ(Target::awakes, 1);
}

TEST_F(SerializationTest, DumpListsEveryObjectWithWorldPlacementAndFieldValues) {
    ASSERT_TRUE(Load(R"([{"name": "a", "transform": {"position": [0, 0, 10]}, "children": [
                          {"name": "b", "tag": "Finish", "transform": {"position": [1, 0, 0]},
                           "components": [{"type": "Target", "fields": {"hits": 3}}]}]}])"))
        << h.lastError;
    nlohmann::json dump = SceneWriter::Dump(AllGameObjects());
    ASSERT_EQ(dump.size(), 2u);
    // The list is flat with the parent first, so index 1 is the child.
    EXPECT_EQ(dump[1]["path"], "a/b");
    EXPECT_EQ(dump[1]["tag"], "Finish");
    EXPECT_EQ(dump[1]["active"], true);
    // World placement: the parent's z of 10 joined with the child's own x of 1.
    EXPECT_EQ(dump[1]["position"], nlohmann::json::array({1.0, 0.0, 10.0}));
    EXPECT_EQ(dump[1]["components"][0]["type"], "Target");
    EXPECT_EQ(dump[1]["components"][0]["fields"]["hits"], 3);
}
