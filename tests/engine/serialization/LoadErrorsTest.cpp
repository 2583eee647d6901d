#include "engine/core/Object.h"
#include "tests/engine/serialization/SerializationFixture.h"

namespace {
struct BadCase {
    const char* name;
    const char* objects;  // the scene's "objects" array, or a whole document when it starts with '!'
    const char* pointer;
    const char* message;
};

// The first object is always valid, so a failure must also undo what was already built.
const BadCase kCases[] = {
    {"malformed", "![{\"name\": \"ok\"}, {\"name\": ", "/", "malformed JSON"},
    {"not an object", "!{\"objects\": [], \"colour\": 1}", "/colour", "unknown key \"colour\""},
    {"unknown type", R"([{"name": "ok"}, {"name": "x", "components": [{"type": "Nope"}]}])",
     "/objects/1/components/0/type", "unknown component type \"Nope\""},
    {"unknown field", R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"zzz": 1}}]}])",
     "/objects/1/components/0/fields/zzz", "unknown field \"zzz\" of AllTypes"},
    {"wrong type", R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"i": "three"}}]}])",
     "/objects/1/components/0/fields/i", "expected a 32-bit integer, got \"three\""},
    {"fraction for int",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"i": 1.5}}]}])",
     "/objects/1/components/0/fields/i", "expected a 32-bit integer, got 1.5"},
    {"float range", R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"f": 1e300}}]}])",
     "/objects/1/components/0/fields/f", "float range"},
    {"vector length",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"v3": [1, 2]}}]}])",
     "/objects/1/components/0/fields/v3", "expected [x, y, z], got an array of 2"},
    {"bad colour",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"c": "#GG0000"}}]}])",
     "/objects/1/components/0/fields/c", "expected a colour"},
    {"enum name",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"mode": "Rapid"}}]}])",
     "/objects/1/components/0/fields/mode", "expected one of Mode Slow, Fast, Express"},
    {"list element",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"ints": [1, true]}}]}])",
     "/objects/1/components/0/fields/ints/1", "expected a 32-bit integer, got true"},
    {"record field",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"stop": {"nme": "A"}}}]}])",
     "/objects/1/components/0/fields/stop/nme", "unknown field \"nme\""},
    {"dangling reference",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"go": "#nowhere"}}]}])",
     "/objects/1/components/0/fields/go", "dangling reference \"#nowhere\""},
    {"missing component",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"target": "#ok"}}]}])",
     "/objects/1/components/0/fields/target", "dangling reference \"#ok\""},
    {"wrong component",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"target": "#x:AllTypes"}}]}])",
     "/objects/1/components/0/fields/target", "is not a Target"},
    {"reference syntax",
     R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields": {"go": "ok"}}]}])",
     "/objects/1/components/0/fields/go", "expected a reference"},
    {"unknown object key", R"([{"name": "ok"}, {"name": "x", "colour": "red"}])", "/objects/1/colour",
     "unknown key \"colour\""},
    {"layer range", R"([{"name": "ok"}, {"name": "x", "layer": 40}])", "/objects/1/layer", "layer from 0 to 31"},
    {"child", R"([{"name": "ok", "children": [{"name": "c", "active": "yes"}]}])", "/objects/0/children/0/active",
     "expected true or false, got \"yes\""},
    {"transform", R"([{"name": "ok"}, {"name": "x", "transform": {"position": [0, 0, "1"]}}])",
     "/objects/1/transform/position/2", "expected a number (float range) in [x, y, z], got \"1\""},
    {"unknown method",
     R"([{"name": "ok", "components": [{"type": "Target"}]}, {"name": "x", "components": [{"type": "AllTypes", "fields":
        {"clicked": [{"target": "#ok:Target", "method": "Explode"}]}}]}])",
     "/objects/1/components/0/fields/clicked/0/method", "Target has no bindable method \"Explode\""},
    {"argument needed",
     R"([{"name": "ok", "components": [{"type": "Target"}]}, {"name": "x", "components": [{"type": "AllTypes", "fields":
        {"clicked": [{"target": "#ok:Target", "method": "SetLevel"}]}}]}])",
     "/objects/1/components/0/fields/clicked/0", "takes int: give it an \"arg\""},
    {"argument type",
     R"([{"name": "ok", "components": [{"type": "Target"}]}, {"name": "x", "components": [{"type": "AllTypes", "fields":
        {"clicked": [{"target": "#ok:Target", "method": "SetLevel", "arg": "two"}]}}]}])",
     "/objects/1/components/0/fields/clicked/0/arg", "expected int"},
    {"binding target", R"([{"name": "ok"}, {"name": "x", "components": [{"type": "AllTypes", "fields":
        {"clicked": [{"target": "#gone:Target", "method": "Hit"}]}}]}])",
     "/objects/1/components/0/fields/clicked/0/target", "dangling reference \"#gone:Target\""},
};

class LoadErrors : public SerializationTest, public ::testing::WithParamInterface<BadCase> {};
}  // namespace

TEST_P(LoadErrors, NameFileAndPathAndLeaveNothingBehind) {
    const BadCase& c = GetParam();
    size_t liveBefore = Object::LiveCount();
    std::string text =
        c.objects[0] == '!' ? std::string(c.objects + 1) : "{\"objects\": " + std::string(c.objects) + "}";
    EXPECT_FALSE(h.LoadScene(text, "Broken"));
    EXPECT_NE(h.lastError.find("scenes/Broken.json: " + std::string(c.pointer)), std::string::npos) << h.lastError;
    EXPECT_NE(h.lastError.find(c.message), std::string::npos) << h.lastError;
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
    EXPECT_TRUE(AllGameObjects().empty());
    EXPECT_LE(Object::LiveCount(), liveBefore);
    EXPECT_EQ(AllTypes::awakes + Target::awakes, 0);
    h.Step(2);  // and the engine goes on
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadErrors, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(SerializationTest, AMissingSceneFileIsALoadError) {
    SceneManager::SetLoader(&SceneLoader::Load);
    SceneLoader::SetBuildList({"NoSuchScene"});
    EXPECT_FALSE(SceneManager::LoadNow(0));
    EXPECT_NE(SceneManager::lastError.find("NoSuchScene.json: cannot read"), std::string::npos)
        << SceneManager::lastError;
}
