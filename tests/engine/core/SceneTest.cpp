// Scene loading through the build list, DontDestroyOnLoad, and finding objects and components.
#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"

namespace {

// Swaps the real build list and scene loader for fakes, so no test here reads a scene file. Each
// load that reaches the loader adds a line to loaded and creates one object with a Probe, which
// lets a test tell a queued load from one that has run.
class SceneTest : public CoreTest {
protected:
    SceneTest() {
        // A scene's position in this list is its build index: Menu is 0 and Level is 1. The tests
        // below depend on this order, and on 2 being one past the end.
        SceneManager::SetBuildList({{"Menu", "scenes/Menu.json"}, {"Level", "scenes/Level.json"}});
        // Each scene holds one object named after it.
        SceneManager::SetLoader([this](const SceneInfo& info, std::string&) {
            // A load of Level adds "Level scenes/Level.json", so a single comparison checks both
            // the name and the path handed to the loader.
            loaded.push_back(info.name + " " + info.path);
            GameObject::Create(info.name + " object")->AddComponent<Probe>();
            return true;
        });
    }
    // The loader captures this and is held in static state, so it has to be removed before the
    // fixture goes. Otherwise a later load would write to a destroyed loaded.
    ~SceneTest() override {
        SceneManager::SetLoader(nullptr);
        SceneManager::SetBuildList({});
    }
    Seq loaded;
};

TEST_F(SceneTest, LoadSceneByIndexOrNameHappensAtTheEndOfTheFrame) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    EXPECT_EQ(SceneManager::BuildIndexOf("Level"), 1);
    // Scene names are matched with case, and a name that is not in the list gives -1.
    EXPECT_EQ(SceneManager::BuildIndexOf("level"), -1);

    const struct {
        std::function<void()> load;
        const char* scene;
        int index;
    } cases[] = {
        {[] { SceneManager::LoadScene("Level"); }, "Level", 1},
        {[] { SceneManager::LoadScene(0); }, "Menu", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        // A Ref tests false once its object is destroyed, so the same variable can be checked
        // before and after the load. A raw pointer would dangle.
        Ref<GameObject> old(GameObject::Create("old"));
        // Both cases share the fixture's record, so the first case's entry must go before the
        // second is compared.
        loaded.clear();
        // The call only queues the load. The old scene stays whole and the loader is not run until
        // the Step below finishes the frame.
        c.load();
        EXPECT_TRUE(old);
        EXPECT_TRUE(loaded.empty());
        h.Step();
        EXPECT_FALSE(old);
        EXPECT_EQ(loaded, Seq{std::string(c.scene) + " scenes/" + c.scene + ".json"});
        EXPECT_EQ(SceneManager::ActiveSceneName(), c.scene);
        EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex, c.index);
        ASSERT_NE(GameObject::Find(std::string(c.scene) + " object"), nullptr);
    }
}

// The operation is taken by value so that the coroutine keeps its own share of it while suspended.
// The int behind frame must outlive the routine, which writes to it on the frame it resumes.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> op, int* frame) {
    co_await WaitFor(op);
    *frame = Time::frameCount;
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    std::vector<std::string> events;
    SceneManager::sceneLoaded.AddListener([&](Scene* s) { events.push_back(s->name); });
    auto op = SceneManager::LoadSceneAsync("Level");
    ASSERT_TRUE(op);
    // This is set before the first step, so the load can't activate as soon as its progress
    // reaches 0.9.
    op->allowSceneActivation = false;
    int doneFrame = -1;
    Tasks::Run(AwaitLoad(op, &doneFrame));
    // Progress climbs by 0.3 a frame for three frames, then stays at 0.9 for as long as activation
    // is held back.
    for (float want : {0.3f, 0.6f, 0.9f, 0.9f, 0.9f}) {
        h.Step();
        EXPECT_FLOAT_EQ(op->progress, want);
        EXPECT_FALSE(op->isDone());
    }
    // The loader has not been called even at 0.9. It runs as part of activation, so the old scene
    // is still the active one.
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");

    op->allowSceneActivation = true;
    h.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Level");
    EXPECT_EQ(events, Seq{"Level"});
    h.Step();
    // Five held steps come first, the sixth activates the scene, and the waiting routine resumes
    // in the seventh, one frame after isDone turns true.
    EXPECT_EQ(doneFrame, 7);
}

TEST_F(SceneTest, FailingLoaderLeavesAnEmptySceneAndTheError) {
    // Replaces the fixture's loader with one that creates an object before it reports failure, so
    // the test can see whether partial content is cleared away.
    SceneManager::SetLoader([](const SceneInfo&, std::string& error) {
        GameObject::Create("half built")->AddComponent<Probe>();
        error = "scenes/Level.json: /objects/0/components/1: expected a number";
        return false;
    });
    int events = 0;
    SceneManager::sceneLoaded.AddListener([&](Scene*) { ++events; });
    // Empties the record of Probe calls, so the later Take covers the failed load alone.
    Take();
    SceneManager::LoadScene("Level");
    h.Step();
    // A failed load does not bring back the previous scene: the active scene is left with no
    // objects in it.
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 0u);
    EXPECT_TRUE(AllGameObjects().empty());
    EXPECT_EQ(SceneManager::lastError, "scenes/Level.json: /objects/0/components/1: expected a number");
    EXPECT_EQ(SceneManager::failedLoads, 1);
    EXPECT_TRUE(Log::Contains("Scene 'Level' failed to load: scenes/Level.json"));
    // sceneLoaded is raised for successful loads only, so listeners never receive the emptied
    // scene.
    EXPECT_EQ(events, 0);
    EXPECT_EQ(Take(), Seq{});  // nothing of the half-built scene ran
    // Runs one more frame after the cleanup, where a leftover registration of the discarded Probe
    // would be called.
    h.Step();
}

TEST_F(SceneTest, ThrowingLoaderFailsTheLoadAndLifecycleGoesOn) {
    // The return type has to be written out. With only a throw in the body the lambda would be
    // deduced as returning void and would not fit a loader that returns bool.
    SceneManager::SetLoader([](const SceneInfo&, std::string&) -> bool {
        GameObject::Create("half built");
        throw std::runtime_error("unexpected end of input");
    });
    SceneManager::LoadScene("Level");
    h.Step();
    // The flag has to come down on the exception path too. The object created further down shows
    // that creation is back to normal, with Awake and OnEnable running straight away.
    EXPECT_FALSE(Engine::loading);
    EXPECT_NE(SceneManager::lastError.find("unexpected end of input"), std::string::npos);
    EXPECT_TRUE(AllGameObjects().empty());
    Take();
    GameObject::Create("after")->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Seq{"after.Awake", "after.OnEnable"}));
}

// Spawns a ticking object from its OnDestroy, as a wreck leaving debris would.
class Spawner : public Component {
public:
    // Runs in the middle of an unload in the test below, so the new object appears while the
    // scene's objects are already being destroyed.
    void OnDestroy() override { GameObject::Create("debris")->AddComponent<Probe>(); }
};

TEST_F(SceneTest, ObjectsCreatedWhileASceneUnloadsGoWithIt) {
    GameObject::Create("wreck")->AddComponent<Spawner>();
    SceneManager::LoadScene("Level");
    Take();
    h.Step();
    // The debris lives its whole life inside the unload. It is awake, disabled and destroyed
    // before the new scene's object wakes, so nothing from the old scene leaks into the new one.
    EXPECT_EQ(Take(), (Seq{"debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy",
                           "Level object.Awake", "Level object.OnEnable"}));
    // The one entry left belongs to the Probe on "Level object"; the debris Probe has taken itself
    // off the list.
    EXPECT_EQ(Engine::TickCount(TickList::Update), 1u);
    h.Step(2);  // a freed debris probe left in the Update list would be called here
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
    SceneManager::LoadScene("Nope");
    EXPECT_TRUE(Log::Contains("Scene 'Nope' couldn't be loaded because it has not been added to the build settings"));
    // An unknown scene gives a null operation, not one that never finishes, so callers must check
    // the result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
    // With two scenes listed, 2 is the first index past the end, and the -1 below covers the other
    // side.
    SceneManager::LoadScene(2);
    EXPECT_TRUE(Log::Contains("Scene with build index 2 couldn't be loaded"));
    EXPECT_EQ(SceneManager::LoadSceneAsync(-1), nullptr);
    // An async load reaches 0.9 in three steps, so five are enough for a wrongly accepted request
    // to show itself.
    h.Step(5);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Untitled");
}

TEST_F(SceneTest, DontDestroyOnLoadMovesTheRootToThePersistentScene) {
    GameObject* keep = GameObject::Create("keep");
    GameObject* child = GameObject::Create("child", keep->transform);
    auto* p = child->AddComponent<Probe>();
    Ref<GameObject> lost(GameObject::Create("lost"));
    DontDestroyOnLoad(child);  // moves its root, with a warning
    EXPECT_TRUE(Log::Contains("DontDestroyOnLoad only works for root objects"));
    EXPECT_EQ(keep->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(child->scene(), SceneManager::PersistentScene());

    SceneManager::LoadScene("Level");
    // The load happens at the end of the first step. The Probe's count of 2 shows that it was
    // updated in both frames, with no gap caused by the change of scene.
    h.Step(2);
    EXPECT_FALSE(lost);
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(GameObject::Find("keep/child"), child);
    // Active scene first, then the persistent one.
    std::vector<std::string> names;
    for (GameObject* go : AllGameObjects()) names.push_back(go->name);
    EXPECT_EQ(names, (Seq{"Level object", "keep", "child"}));
}

// r1 [Host, Probe]
//   c1 (inactive, tag Player) [Probe]
//     g1 [Probe, Quiet]
//   c2 (tag Player) [Probe]
// r2 (tag Player) [Probe]
// persistent: p [Probe]
TEST_F(SceneTest, FindingFollowsHierarchyOrderAndSkipsInactiveUnlessAsked) {
    GameObject* r1 = GameObject::Create("r1");
    auto* host = r1->AddComponent<Host>();
    Probe* pr1 = r1->AddComponent<Probe>();
    GameObject* c1 = GameObject::Create("c1", r1->transform);
    // Switched off before g1 exists, so g1 is never set inactive itself and is hidden only through
    // its parent.
    c1->SetActive(false);
    c1->SetTag("Player");
    Probe* pc1 = c1->AddComponent<Probe>();
    GameObject* g1 = GameObject::Create("g1", c1->transform);
    Probe* pg1 = g1->AddComponent<Probe>();
    Quiet* quiet = g1->AddComponent<Quiet>();
    GameObject* c2 = GameObject::Create("c2", r1->transform);
    c2->SetTag("Player");
    Probe* pc2 = c2->AddComponent<Probe>();
    GameObject* r2 = GameObject::Create("r2");
    r2->SetTag("Player");
    Probe* pr2 = r2->AddComponent<Probe>();
    GameObject* persistent = GameObject::Create("p");
    // Moves p out of the active scene, which puts its Probe last in the scene-wide searches below.
    DontDestroyOnLoad(persistent);
    Probe* pp = persistent->AddComponent<Probe>();

    EXPECT_EQ(FindObjectOfType<Probe>(), pr1);
    EXPECT_EQ(FindObjectsOfType<Probe>(), (std::vector<Probe*>{pr1, pc2, pr2, pp}));
    // The order is depth first with parents ahead of children: g1, under c1, comes before c1's
    // sibling c2.
    EXPECT_EQ(FindObjectsOfType<Probe>(true), (std::vector<Probe*>{pr1, pc1, pg1, pc2, pr2, pp}));
    EXPECT_EQ(FindObjectOfType<Quiet>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Quiet>(true), quiet);

    // Tag searches have no option to include inactive objects. c1 carries the tag and comes first
    // in the hierarchy, but c2 is the answer.
    EXPECT_EQ(GameObject::FindWithTag("Player"), c2);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{c2, r2}));
    EXPECT_EQ(GameObject::FindWithTag("Nobody"), nullptr);

    EXPECT_EQ(r1->GetComponentInChildren<Probe>(), pr1);
    EXPECT_EQ(r1->GetComponentInChildren<Quiet>(), nullptr);
    EXPECT_EQ(r1->GetComponentInChildren<Quiet>(true), quiet);
    // The starting object gets no exception: c1 is inactive, so its own Probe is skipped unless
    // inactive ones are asked for.
    EXPECT_EQ(c1->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(c1->GetComponentInChildren<Probe>(true), pc1);
    EXPECT_EQ(r1->GetComponentsInChildren<Probe>(), (std::vector<Probe*>{pr1, pc2}));
    EXPECT_EQ(r1->GetComponentsInChildren<Probe>(true), (std::vector<Probe*>{pr1, pc1, pg1, pc2}));
    // c2 has no Host of its own, so the search climbs to r1.
    EXPECT_EQ(c2->GetComponentInParent<Host>(), host);
    EXPECT_EQ(g1->GetComponentInParent<Host>(true), host);

    EXPECT_EQ(GameObject::Find("c2"), c2);
    EXPECT_EQ(GameObject::Find("r1/c2"), c2);
    // GameObject::Find skips inactive objects by bare name and by full path alike, while
    // Transform::Find, used last, does reach them.
    EXPECT_EQ(GameObject::Find("g1"), nullptr);
    EXPECT_EQ(GameObject::Find("r1/c1/g1"), nullptr);
    EXPECT_EQ(r1->transform->Find("c1/g1"), g1->transform);
}

// The tag index follows every change that can move an object in or out of a find.
TEST_F(SceneTest, FindingByTagFollowsRetaggingMovesAndDestruction) {
    auto find = [] { return GameObject::FindGameObjectsWithTag("Coin"); };
    GameObject* a = GameObject::Create("a");
    GameObject* holder = GameObject::Create("holder");
    GameObject* b = GameObject::Create("b", holder->transform);
    GameObject* c = GameObject::Create("c");
    // Tagged in reverse, so an index that merely appended objects as they were tagged would return
    // c, b, a and fail the next check.
    for (GameObject* go : {c, b, a}) go->SetTag("Coin");
    EXPECT_EQ(find(), (std::vector<GameObject*>{a, b, c}));  // creation order, not tagging order
    EXPECT_EQ(GameObject::FindWithTag("Coin"), a);

    a->SetTag("Untagged");
    EXPECT_EQ(GameObject::FindWithTag("Coin"), b);
    // Untagged can be searched like other tags. It finds a, which was put back to it, and holder,
    // which has had it since creation.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged"), (std::vector<GameObject*>{a, holder}));

    // Queued destruction of a parent hides its children at once.
    Destroy(holder);
    EXPECT_EQ(find(), (std::vector<GameObject*>{c}));
    h.Step();
    EXPECT_EQ(find(), (std::vector<GameObject*>{c}));

    // Persistent objects come after the active scene's and survive a load.
    DontDestroyOnLoad(c);
    GameObject* d = GameObject::Create("d");
    d->SetTag("Coin");
    EXPECT_EQ(find(), (std::vector<GameObject*>{d, c}));
    SceneManager::LoadScene("Menu");
    h.Step();
    EXPECT_EQ(find(), (std::vector<GameObject*>{c}));
    // Parenting c under an object of the active scene takes it out of the persistent one, so the
    // next load destroys it. After that c dangles, and only find() may be used.
    c->transform->SetParent(GameObject::Find("Menu object")->transform);
    EXPECT_EQ(find(), (std::vector<GameObject*>{c}));
    SceneManager::LoadScene("Level");
    h.Step();
    EXPECT_TRUE(find().empty());
    EXPECT_EQ(GameObject::FindWithTag("Coin"), nullptr);
}

TEST_F(SceneTest, UnloadSurvivesCallbacksThatDestroyLaterRootsOrTheirOwnChildren) {
    GameObject* first = nullptr;
    Probe* p = InactiveProbe("first", &first);
    GameObject* child = GameObject::Create("child", first->transform);
    child->AddComponent<Probe>();
    Ref<GameObject> second(GameObject::Create("second"));
    second->AddComponent<Probe>();
    // The unload would reach both of these objects later by itself. Destroying them from inside
    // first's callback changes the list of roots and first's children while they are being worked
    // through.
    p->onDestroy = [&](Probe&) {
        DestroyImmediate(second);
        DestroyImmediate(child);
    };
    first->SetActive(true);
    h.Step();
    Take();
    SceneManager::LoadScene("Menu");
    h.Step();
    Seq calls = Take();
    // A count of exactly 1 rules out both a skipped OnDestroy and a second one, without fixing the
    // order of the calls.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "second.OnDestroy"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "child.OnDestroy"), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->objectCount(), 1u);
}

}  // namespace
