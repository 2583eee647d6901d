/*
 * Tests level entries marked as deferred. The scene loads with an empty object in the level's
 * place, and the level's content is built when that object is first active. Until then the
 * references and bindings from the scene into the level have nothing to point at; the build fills
 * them in. The tests register the level's text, load a scene made from a shared template and
 * activate "L1" to set off the build. Further cases cover a broken level, a holder destroyed
 * before the build and mistakes in the entry itself.
 */
#include <algorithm>

#include "engine/core/Log.h"
#include "tests/engine/serialization/SerializationFixture.h"

namespace {
// The zone stands halfway along a track of length 100. Its "go" leads back out of the level to the
// scene's "world", so with the holder's links below, the build has to resolve references in both
// directions.
const char* kLevel = R"({
  "tracks": [{"name": "main", "points": [[0, 0, 0], [0, 0, 100]]}],
  "zones": [{"name": "z", "track": "main", "at": 50,
             "components": [{"type": "Target"}, {"type": "AllTypes", "fields": {"go": "#/world"}}]}]
})";

// A holder in the scene with a reference, a record's reference and a binding into level 01.
const char* kScene = R"([
  {"name": "world", "components": [{"type": "AllTypes", "fields": {
     "go": "#L1/zones/z", "target": "#L1/zones/z:Target", "tr": "#/L1/tracks/main",
     "stops": [{"name": "a", "marker": "#L1/tracks/main"}],
     "clicked": [{"target": "#L1/zones/z:Target", "method": "Hit"}]}}]},
  {"level": "01", "name": "L1", "active": ACTIVE, "deferred": true}])";

// ACTIVE is a bare word and not valid JSON, so the template has to pass through here before it is
// loaded. The 6 is the length of that word.
std::string SceneWith(const char* active) {
    std::string s = kScene;
    s.replace(s.find("ACTIVE"), 6, active);
    return s;
}

}  // namespace

TEST_F(SerializationTest, ADeferredLevelIsBuiltWhenFirstActiveAndTheLinksIntoItResolveThen) {
    SceneLoader::SetFileText("levels/01.json", kLevel);
    ASSERT_TRUE(Load(SceneWith("false"))) << h.lastError;
    h.Step();
    GameObject* root = Get("L1");
    auto* holder = Comp<AllTypes>("world");
    ASSERT_TRUE(root && holder);
    EXPECT_EQ(root->transform->childCount(), 0);
    // Covers a reference to an object, a component and a transform, and one inside a record of a
    // list.
    EXPECT_FALSE(holder->go || holder->target || holder->tr || holder->stops[0].marker);
    EXPECT_EQ(Target::awakes, 0);

    // No step follows before the checks: the build, the Awake calls and the linking are done when
    // SetActive returns.
    root->SetActive(true);
    auto* target = Comp<Target>("L1/zones/z");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Target::awakes, 1);
    EXPECT_EQ(holder->go.get(), Get("L1/zones/z"));
    EXPECT_EQ(holder->target.get(), target);
    EXPECT_EQ(holder->tr.get(), Get("L1/tracks/main")->transform);
    EXPECT_EQ(holder->stops[0].marker.get(), Get("L1/tracks/main"));
    EXPECT_EQ(Comp<AllTypes>("L1/zones/z")->go.get(), Get("world"));
    holder->clicked.Invoke();
    // The binding was read with the scene, long before its target existed, and still reaches it.
    EXPECT_EQ(target->hits, 1);

    // Built once: deactivated and activated again, it keeps what it has.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(Get("L1/tracks")->transform->parent(), root->transform);
    // A second build would show here as extra children, or below as another Awake.
    EXPECT_EQ(root->transform->childCount(), 3);
    EXPECT_EQ(Target::awakes, 1);
}

TEST_F(SerializationTest, ADeferredLevelActiveFromTheStartIsBuiltWithTheScene) {
    SceneLoader::SetFileText("levels/01.json", kLevel);
    ASSERT_TRUE(Load(SceneWith("true"))) << h.lastError;
    auto* holder = Comp<AllTypes>("world");
    ASSERT_NE(holder, nullptr);
    // With "active" true the links are in place when Load returns, without SetActive or a step.
    EXPECT_EQ(holder->target.get(), Comp<Target>("L1/zones/z"));
    EXPECT_EQ(Target::awakes, 1);
}

TEST_F(SerializationTest, ABrokenDeferredLevelLeavesItsObjectEmptyWithOneErrorLine) {
    struct Case {
        const char* level;
        const char* message;
    } cases[] = {
        {"{\"tracks\": [", "malformed JSON"},
        // Half built when the reference fails: what was made goes again.
        {R"({"tracks": [{"name": "main", "points": [[0, 0, 0], [0, 0, 100]]}],
             "zones": [{"track": "main", "at": 5, "components": [{"type": "AllTypes", "fields": {"go": "#nowhere"}}]}]})",
         "dangling reference \"#nowhere\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SceneLoader::SetFileText("levels/01.json", c.level);
        // Capture begins before the load, so an error logged while loading would also count
        // towards the single line expected below.
        Log::StartCapture();
        // The file is not read with the scene, so the scene loads.
        ASSERT_TRUE(Load(SceneWith("false"))) << h.lastError;
        GameObject* root = Get("L1");
        ASSERT_NE(root, nullptr);
        root->SetActive(true);
        // Gives a repeated attempt in a later frame the chance to log again, which the line count
        // would catch.
        h.Step();
        std::string errors = CapturedErrors();
        Log::StopCapture();
        EXPECT_NE(errors.find("\"L1\" stays empty: "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        EXPECT_EQ(root->transform->childCount(), 0);
        // The scene's own link stays null and doesn't point at something that was removed again.
        EXPECT_FALSE(Comp<AllTypes>("world")->go);
    }
}

TEST_F(SerializationTest, AHolderGoneBeforeItsDeferredLevelIsBuiltIsLeftAlone) {
    // The shared level text won't do here: its zone refers to "#/world", which would dangle once
    // "world" is destroyed.
    SceneLoader::SetFileText("levels/01.json", R"({"tracks": [{"name": "main", "points": [[0, 0, 0], [0, 0, 100]]}],
        "zones": [{"name": "z", "track": "main", "at": 50, "components": [{"type": "Target"}]}]})");
    ASSERT_TRUE(Load(SceneWith("false"))) << h.lastError;
    // The holder's links are still waiting for the level at this point, so the build must skip
    // them.
    DestroyImmediate(Get("world"));
    Get("L1")->SetActive(true);
    EXPECT_NE(Comp<Target>("L1/zones/z"), nullptr);
}

TEST_F(SerializationTest, DeferredEntryMistakesAreLoadErrors) {
    // The level itself is sound, so each failure below comes from the entry.
    SceneLoader::SetFileText("levels/01.json", kLevel);
    struct Case {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"([{"prefab": "Lamp", "deferred": true}])", "/objects/0/deferred: only a level entry can be deferred"},
        {R"([{"level": "01", "deferred": true}])", "/objects/0/deferred: a deferred level entry needs a \"name\""},
        {R"([{"level": "01", "name": "L", "deferred": 1}])", "/objects/0/deferred: expected true or false"},
        {R"([{"name": "x", "deferred": true}])", "/objects/0/deferred: only a level entry can be deferred"},
        {R"([{"level": "../01", "name": "L", "deferred": true}])", "/objects/0/level: expected a level name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        ASSERT_FALSE(Load(c.objects));
        EXPECT_NE(h.lastError.find(c.message), std::string::npos) << h.lastError;
    }
}
