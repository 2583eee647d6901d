#include "tests/engine/serialization/SerializationFixture.h"

namespace {
// A signal: its own lamps referenced relative to the prefab root, a scene object by absolute path.
const char* kSignal = R"({"name": "Signal", "components": [{"type": "AllTypes", "fields": {
    "gos": ["#lamps/red", "#lamps/green"], "go": "#", "tr": "#/track", "i": 1, "s": "plain"}}],
  "children": [{"name": "lamps", "children": [
      {"name": "red", "components": [{"type": "Target", "fields": {"hits": 0}}]},
      {"name": "green", "components": [{"type": "Target"}]}]}]})";
}  // namespace

TEST_F(SerializationTest, PrefabInstancesReferTheirOwnPartsAndTakeOverrides) {
    h.SetPrefab("Signal", kSignal);
    ASSERT_TRUE(Load(R"([
      {"name": "track"},
      {"prefab": "Signal", "name": "s1", "transform": {"position": [0, 0, 100]}},
      {"prefab": "Signal", "name": "s2", "transform": {"position": [0, 0, 200]},
       "overrides": [
         {"components": [{"type": "AllTypes", "fields": {"i": 2, "target": "#s1/lamps/red:Target"}}]},
         {"object": "lamps/green", "active": false, "components": [{"type": "Target", "enabled": false, "fields": {"hits": 7}}]}],
       "children": [{"name": "extra"}]}])"))
        << h.lastError;
    auto* a1 = Comp<AllTypes>("s1");
    auto* a2 = Comp<AllTypes>("s2");
    ASSERT_TRUE(a1 && a2);
    EXPECT_EQ(a1->gos[0].get(), Get("s1/lamps/red"));
    EXPECT_EQ(a2->gos[0].get(), Get("s2/lamps/red"));
    EXPECT_EQ(a2->gos[1].get(), Get("s2/lamps/green"));
    EXPECT_EQ(a1->go.get(), Get("s1"));
    EXPECT_EQ(a2->tr.get(), Get("track")->transform);
    EXPECT_EQ(a1->i, 1);
    EXPECT_EQ(a2->i, 2);
    EXPECT_EQ(a2->s, "plain");  // fields the override does not name stay as the prefab has them
    EXPECT_EQ(a2->target.get(), Comp<Target>("s1/lamps/red"));
    EXPECT_EQ(a2->transform->localPosition, Vector3(0, 0, 200));
    EXPECT_TRUE(Get("s1/lamps/green")->activeSelf());
    EXPECT_FALSE(Get("s2/lamps/green")->activeSelf());
    EXPECT_EQ(Comp<Target>("s2/lamps/green")->hits, 7);
    EXPECT_FALSE(Comp<Target>("s2/lamps/green")->enabled());
    EXPECT_NE(Get("s2/extra"), nullptr);
}

TEST_F(SerializationTest, PrefabsNestAndSpawnAtRunTime) {
    h.SetPrefab("Car", R"({"name": "car", "components": [{"type": "Target"}], "children": [{"name": "axle"}]})");
    h.SetPrefab(
        "Train",
        R"({"name": "Train", "components": [{"type": "AllTypes", "fields": {"gos": ["#front/axle", "#back/axle"]}}],
        "children": [{"prefab": "Car", "name": "front"}, {"prefab": "Car", "name": "back", "transform": {"position": [0, 0, -10]}}]})");
    ASSERT_TRUE(Load(R"([{"prefab": "Train", "name": "t1"}])")) << h.lastError;
    EXPECT_EQ(Comp<AllTypes>("t1")->gos[1].get(), Get("t1/back/axle"));
    EXPECT_EQ(Target::awakes, 2);

    GameObject* spawned = SceneLoader::SpawnPrefab("Train");
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->name, "Train");
    EXPECT_EQ(spawned->GetComponent<AllTypes>()->gos[0].get(), spawned->transform->Find("front/axle")->gameObject);
    EXPECT_EQ(Target::awakes, 4);  // started as if created by code
}

TEST_F(SerializationTest, PrefabMistakesAreLoadErrors) {
    h.SetPrefab("Loop", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    h.SetPrefab("Signal", kSignal);
    struct Case {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"([{"prefab": "Missing"}])", "scenes/TestScene.json: /objects/0/prefab: no prefab \"Missing\""},
        {R"([{"prefab": "../secret"}])", "/objects/0/prefab: expected a prefab name"},
        {R"([{"prefab": "Loop"}])", "prefabs/Loop.json: /children/0/prefab: prefab \"Loop\" includes itself"},
        {R"([{"prefab": "Signal", "overrides": [{"object": "lamps/blue", "active": false}]}])",
         "/objects/0/overrides/0/object: no object \"lamps/blue\" in the prefab"},
        {R"([{"prefab": "Signal", "overrides": [{"components": [{"type": "Target"}]}]}])",
         "/objects/0/overrides/0/components/0/type: the prefab's object has no Target to override"},
        {R"([{"prefab": "Signal", "overrides": [{"components": [{"type": "AllTypes", "fields": {"i": "x"}}]}]}])",
         "scenes/TestScene.json: /objects/0/overrides/0/components/0/fields/i: expected a 32-bit integer"},
        // The prefab's own reference to the scene's "track" has nothing to point at here.
        {R"([{"prefab": "Signal"}])", "prefabs/Signal.json: /components/0/fields/tr: dangling reference \"#/track\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(c.objects)) << c.objects;
        EXPECT_NE(h.lastError.find(c.message), std::string::npos) << h.lastError;
        EXPECT_TRUE(AllGameObjects().empty());
    }
    std::string error;
    EXPECT_EQ(SceneLoader::SpawnPrefab("Signal", nullptr, &error), nullptr);
    EXPECT_NE(error.find("dangling reference \"#/track\""), std::string::npos) << error;
    EXPECT_TRUE(AllGameObjects().empty());
}
