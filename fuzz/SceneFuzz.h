#pragma once
// The scene loader's fuzzing harness, shared by the targets for scene, level and prefab files: a
// probe component with a field of every kind, two prefabs to include, and one load of a scene.
// Whatever loads is stepped a few frames, copied with Instantiate and dumped, so values that got in
// (NaN, huge sizes, odd references) are also used. A failed load must leave the scene empty.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/serialization/ComponentRegistry.h"
#include "engine/serialization/EngineComponents.h"
#include "engine/serialization/SceneLoader.h"
#include "engine/serialization/SceneWriter.h"

namespace scenefuzz {
enum class Kind { A, B };
struct Entry {
    std::string name;
    std::vector<float> values;
    Ref<GameObject> link;
    static void Fields(RecordRegistrar<Entry>& r) {
        r.Field("name", &Entry::name).Field("values", &Entry::values).Field("link", &Entry::link);
    }
};
class FuzzProbe : public Component {
public:
    bool b = false;
    int i = 0;
    double d = 0;
    std::string s;
    Vector2 v2;
    Quaternion q;
    Color c;
    Kind kind = Kind::A;
    std::vector<Entry> entries;
    std::vector<Ref<Transform>> transforms;
    Ref<FuzzProbe> other;
    Event<> pressed;
    Event<float> moved;
    int calls = 0;
    void Ping() { ++calls; }
    void Set(int v) { i = v; }
    void Update() override {
        pressed.Invoke();
        moved.Invoke(static_cast<float>(d));
    }
};

inline void Setup() {
    static bool done = false;
    if (done) return;
    done = true;
    Log::SetStderr(false);
    RegisterEngineComponents();
    ComponentRegistry::Enum<Kind>("Kind", {{"A", Kind::A}, {"B", Kind::B}});
    ComponentRegistry::Register<FuzzProbe>("FuzzProbe")
        .Field("b", &FuzzProbe::b)
        .Field("i", &FuzzProbe::i)
        .Field("d", &FuzzProbe::d)
        .Field("s", &FuzzProbe::s)
        .Field("v2", &FuzzProbe::v2)
        .Field("q", &FuzzProbe::q)
        .Field("c", &FuzzProbe::c)
        .Field("kind", &FuzzProbe::kind)
        .Field("entries", &FuzzProbe::entries)
        .Field("transforms", &FuzzProbe::transforms)
        .Field("other", &FuzzProbe::other)
        .Field("pressed", &FuzzProbe::pressed)
        .Field("moved", &FuzzProbe::moved)
        .Method("Ping", &FuzzProbe::Ping)
        .Method("Set", &FuzzProbe::Set);
    SceneLoader::Install("/nonexistent");
    SceneLoader::SetFileText("prefabs/P.json", R"({"name": "P", "components": [{"type": "FuzzProbe",
        "fields": {"other": "#:FuzzProbe", "transforms": ["#c"]}}], "children": [{"name": "c"}]})");
    SceneLoader::SetFileText("prefabs/Q.json", R"({"prefab": "P", "overrides": [{"object": "c", "active": false}]})");
    SceneLoader::SetBuildList({"Fuzz"});
}

// A scene that places the level file "levels/F.json", with an override into its zones.
inline const char* kLevelScene =
    R"({"objects": [{"level": "F", "overrides": [{"object": "zones/z", "active": false}]}]})";
// A scene that includes the prefab file "prefabs/F.json".
inline const char* kPrefabScene = R"({"objects": [{"name": "a"}, {"prefab": "F", "name": "b"}]})";

inline void LoadScene(const std::string& sceneText) {
    Engine::Reset();
    SceneLoader::SetFileText("scenes/Fuzz.json", sceneText);
    if (SceneManager::LoadNow(0)) {
        for (int f = 0; f < 3; ++f) Engine::Step(1.0f / 60.0f);
        auto roots = SceneManager::GetActiveScene()->GetRootGameObjects();
        if (!roots.empty()) Instantiate(roots.front());
        SceneWriter::Dump(AllGameObjects());
        Engine::Step(1.0f / 60.0f);
    } else if (SceneManager::GetActiveScene()->objectCount() != 0) {
        std::abort();  // a failed load left objects behind
    }
    Engine::Reset();
}
}  // namespace scenefuzz
