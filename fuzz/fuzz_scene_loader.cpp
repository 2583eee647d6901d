// Feeds arbitrary bytes to the scene loader: as a level file when they start with 'L', as a prefab
// with 'P', else as a scene file. Whatever loads is stepped a few frames,
// copied with Instantiate and dumped, so values that got in (NaN, huge sizes, odd references) are
// also used. A failed load must leave the scene empty.
#include <cstddef>
#include <cstdint>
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

namespace {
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

void Setup() {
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = (Setup(), true);
    (void)ready;
    Engine::Reset();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size > 0 && (data[0] == 'L' || data[0] == 'P')) {
        SceneLoader::SetFileText(data[0] == 'L' ? "levels/F.json" : "prefabs/F.json", text.substr(1));
        text = data[0] == 'L'
                   ? R"({"objects": [{"level": "F", "overrides": [{"object": "zones/z", "active": false}]}]})"
                   : R"({"objects": [{"name": "a"}, {"prefab": "F", "name": "b"}]})";
    }
    SceneLoader::SetFileText("scenes/Fuzz.json", text);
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
    return 0;
}
