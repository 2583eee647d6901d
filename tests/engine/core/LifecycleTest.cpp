// Component lifecycle: Awake, OnEnable, Start, OnDisable, OnDestroy and their order, including
// objects built by a scene load.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"

namespace {

using Lifecycle = CoreTest;

TEST_F(Lifecycle, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is active in itself; the inactive parent alone holds back its Awake.
    GameObject* child = GameObject::Create("child", parent->transform);
    auto* p = child->AddComponent<Probe>();
    h.Step(2);
    EXPECT_EQ(Take(), Seq{});
    EXPECT_FALSE(p->awoken());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (Seq{"child.Awake", "child.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"child.Start", "child.Update"}));
}

TEST_F(Lifecycle, OnEnableOnEveryEnableAndStartOnlyOnce) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (Seq{"a.Awake", "a.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"a.Start", "a.Update"}));

    // Both ways of switching off, by component and by object, give an OnDisable and OnEnable pair.
    // The frames stepped while it is off record no Update, so the single one comes from the last
    // step, and Start does not return.
    p->SetEnabled(false);
    h.Step();
    p->SetEnabled(true);
    go->SetActive(false);
    h.Step();
    go->SetActive(true);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Update"}));
}

TEST_F(Lifecycle, StartWaitsForTheComponentToBeEnabled) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    p->SetEnabled(false);
    h.Step(3);
    EXPECT_FALSE(p->started());
    EXPECT_EQ(p->updates, 0);

    p->SetEnabled(true);
    Take();
    h.Step();
    EXPECT_EQ(Take(), (Seq{"a.Start", "a.Update"}));
}

TEST_F(Lifecycle, DisabledDuringAwakeGetsNeitherOnEnableNorOnDisable) {
    GameObject* go;
    Probe* p = InactiveProbe("a", &go);
    // The hook runs inside Awake, before OnEnable would be sent. Since the component was not yet
    // enabled, no OnDisable is owed either.
    p->onAwake = [](Probe& self) { self.SetEnabled(false); };
    go->SetActive(true);
    h.Step();
    EXPECT_EQ(Take(), Seq{"a.Awake"});

    p->onAwake = nullptr;
    p->SetEnabled(true);
    h.Step();
    // Awake is not repeated: enabling the component later picks up at OnEnable, and Start follows
    // in the next frame.
    EXPECT_EQ(Take(), (Seq{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(Lifecycle, DeactivatedDuringAwakeGetsNoOnDisable) {
    GameObject* go;
    Probe* p = InactiveProbe("a", &go);
    // The same rule applies when the whole object is switched off from inside Awake; the second
    // activation goes straight to OnEnable.
    p->onAwake = [](Probe& self) { self.gameObject->SetActive(false); };
    go->SetActive(true);
    EXPECT_EQ(Take(), Seq{"a.Awake"});
    p->onAwake = nullptr;
    go->SetActive(true);
    EXPECT_EQ(Take(), Seq{"a.OnEnable"});
}

TEST_F(Lifecycle, DestroyDisablesTheWholeSubtreeThenDestroysIt) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Probe>();
    GameObject::Create("child", root->transform)->AddComponent<Probe>();
    h.Step();
    Take();
    Destroy(root);
    EXPECT_EQ(Take(), Seq{});  // deferred to the end of the frame
    h.Step();
    // Both objects still update in the frame that destroys them. Then the whole tree is disabled,
    // parent first, before the first OnDestroy, so no OnDestroy runs while another part of the
    // tree is still enabled.
    EXPECT_EQ(Take(), (Seq{"root.Update", "child.Update", "root.OnDisable", "child.OnDisable", "root.OnDestroy",
                           "child.OnDestroy"}));
}

// OnDestroy only for components that woke; OnDisable only for those that were enabled.
TEST_F(Lifecycle, DestroyCallbacksDependOnWhatTheComponentWentThrough) {
    GameObject* asleep;
    InactiveProbe("asleep", &asleep);
    auto* off = GameObject::Create("off")->AddComponent<Probe>();
    off->SetEnabled(false);
    Take();
    Destroy(asleep);
    Destroy(off->gameObject);
    h.Step();
    // The first object never woke and gets no callback. The second woke and was already disabled
    // before Take emptied the list, so OnDestroy is all that is left for it.
    EXPECT_EQ(Take(), Seq{"off.OnDestroy"});
}

TEST_F(Lifecycle, DisablingAComponentAfterDestroyStillUnregistersIt) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    h.Step();
    Take();
    Destroy(p);
    // Once destruction is pending, disabling sends no callback by itself: the frame still records
    // an Update, and OnDisable arrives just before OnDestroy at its end.
    p->SetEnabled(false);
    h.Step();
    EXPECT_EQ(Take(), (Seq{"a.Update", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(Engine::TickCount(TickList::Update), 0u);
    h.Step();  // would call into the freed component if it stayed in the Update list
}

TEST_F(Lifecycle, LoadedObjectsWakeInFileOrderBeforeAnyStart) {
    // While this flag is set, creating objects and adding components sends no callbacks, as the
    // empty list below confirms. Switching a component off and on meanwhile must not send any
    // either.
    Engine::loading = true;
    GameObject* a = GameObject::Create("a");
    Probe* pa = a->AddComponent<Probe>();
    GameObject::Create("a1", a->transform)->AddComponent<Probe>();
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Probe>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>();
    off->SetActive(false);
    pa->SetEnabled(false);
    pa->SetEnabled(true);
    Engine::loading = false;
    EXPECT_EQ(Take(), Seq{});

    // Activating a root wakes its subtree, parent before child, and the roots come in creation
    // order. The object switched off during loading stays asleep.
    for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects()) root->ActivateLoaded();
    EXPECT_EQ(Take(), (Seq{"a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake", "b.OnEnable"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update"}));
}

TEST_F(Lifecycle, SceneLoadWakesEverythingBeforeSceneLoadedAndStart) {
    SceneManager::SetBuildList({{"Level", "level.json"}});
    // The loader builds the objects in code, so the file named in the build list is not read here.
    SceneManager::SetLoader([](const SceneInfo&, std::string&) {
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Probe>();
        GameObject::Create("b", a->transform)->AddComponent<Probe>();
        Calls().push_back("built");
        return true;
    });
    SceneManager::sceneLoaded.AddListener([](Scene* s) { Calls().push_back("loaded " + s->name); });
    SceneManager::LoadScene("Level");
    // Two steps give each component one Update, because one of the two frames goes into the load.
    // Waking is finished before the sceneLoaded listener runs, and Start comes after it.
    h.Step(2);
    EXPECT_EQ(Take(), (Seq{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "loaded Level", "a.Start",
                           "b.Start", "a.Update", "b.Update"}));
    // The loader is static and would otherwise serve later scene loads too.
    SceneManager::SetLoader(nullptr);
}

TEST_F(Lifecycle, OnlyComponentsThatOverrideATickJoinItsList) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Quiet>();
    go->AddComponent<Host>();
    const TickList lists[] = {TickList::Update, TickList::LateUpdate, TickList::FixedUpdate};
    // Neither component overrides a per-frame callback, so being enabled does not put them in a
    // list that is walked every frame.
    for (TickList list : lists) EXPECT_EQ(Engine::TickCount(list), 0u) << static_cast<int>(list);

    auto* p = go->AddComponent<Probe>();
    EXPECT_TRUE(p->enabledInEngine());
    for (TickList list : lists) {
        EXPECT_EQ(Engine::TickCount(list), 1u) << static_cast<int>(list);
        // The probe is the sole entry of each list, hence index 0. An index of -1 means that it is
        // in no list.
        EXPECT_EQ(p->tickIndex(list), 0) << static_cast<int>(list);
    }
    p->SetEnabled(false);
    // The counts are read after a full step, by which time the removal must have taken effect.
    h.Step();
    EXPECT_FALSE(p->enabledInEngine());
    for (TickList list : lists) {
        EXPECT_EQ(Engine::TickCount(list), 0u) << static_cast<int>(list);
        EXPECT_EQ(p->tickIndex(list), -1) << static_cast<int>(list);
    }
}

// One component acts on another that comes later in the Update list, during its own Update.
struct WalkCase {
    const char* name;
    // A plain function pointer cannot capture, so the victim is passed in as an argument.
    void (*act)(Probe& victim);
    // Both numbers are running totals, not increases: reparenting gives 1 after the first frame
    // and 3 after the third.
    int victimUpdatesFirstFrame, victimUpdatesAfterThree;
};

TEST_F(Lifecycle, StructuralChangesDuringUpdateApplySafely) {
    // The actor updates first, so a victim taken out of the list misses that frame. Disabling and
    // enabling again makes it rejoin for the next one, giving 0 and then 2. Deferred destruction
    // leaves the current frame untouched, giving 1 and 1.
    const WalkCase cases[] = {
        {"disable", [](Probe& v) { v.SetEnabled(false); }, 0, 0},
        {"disable and enable again",
         [](Probe& v) {
             v.SetEnabled(false);
             v.SetEnabled(true);
         },
         0, 2},
        {"deactivate", [](Probe& v) { v.gameObject->SetActive(false); }, 0, 0},
        {"destroy (deferred)", [](Probe& v) { Destroy(v.gameObject); }, 1, 1},
        {"destroy component (deferred)", [](Probe& v) { Destroy(&v); }, 1, 1},
        {"destroy immediately", [](Probe& v) { DestroyImmediate(v.gameObject); }, 0, 0},
        {"reparent", [](Probe& v) { v.transform->SetParent(GameObject::Create("new parent")->transform); }, 1, 3},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty world with no actor or victim left from the case before. The
        // engine is static, so stepping through h advances this world as well.
        Harness fresh;
        auto* actor = GameObject::Create("actor")->AddComponent<Probe>();
        auto* victim = GameObject::Create("victim")->AddComponent<Probe>();
        int victimUpdates = 0;
        victim->onUpdate = [&](Probe&) { ++victimUpdates; };
        actor->onUpdate = [&](Probe& self) {
            // The probe raises its count before running the hook, so 1 means its first Update and
            // the action happens once.
            if (self.updates == 1) c.act(*victim);
        };
        h.Step();
        EXPECT_EQ(victimUpdates, c.victimUpdatesFirstFrame);
        h.Step(2);
        EXPECT_EQ(victimUpdates, c.victimUpdatesAfterThree);
        EXPECT_EQ(actor->updates, 3);
    }
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    auto* actor = GameObject::Create("actor")->AddComponent<Probe>();
    actor->onUpdate = [](Probe& self) {
        if (self.updates == 1) GameObject::Create("late")->AddComponent<Probe>();
    };
    Take();
    h.Step();
    // The new object wakes at once, inside the actor's Update, but this frame's Start and Update
    // passes leave it out.
    EXPECT_EQ(Take(), (Seq{"actor.Start", "actor.Update", "late.Awake", "late.OnEnable"}));
    h.Step();
    // Start runs for new components before any Update of the frame, so "late.Start" comes ahead of
    // the older actor's Update.
    EXPECT_EQ(Take(), (Seq{"late.Start", "actor.Update", "late.Update"}));
}

TEST_F(Lifecycle, ComponentCanDestroyItsOwnObjectDuringUpdate) {
    auto* p = GameObject::Create("a")->AddComponent<Probe>();
    // The object is gone after the step, so a Ref is used to ask about it; a raw pointer could not
    // be tested.
    Ref<GameObject> go(p->gameObject);
    p->onUpdate = [](Probe& self) { Destroy(self.gameObject); };
    Take();
    h.Step();
    EXPECT_FALSE(go);
    EXPECT_EQ(Take(), (Seq{"a.Start", "a.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForScaledTime) {
    // Three frames reach 0.75 s, ten frames at time scale 0 add nothing, and one more reaches 1 s.
    // A quarter is exact in binary, so the sum has no rounding error.
    h.frameTime = 0.25f;
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Destroy(go, 1.0f);
    h.Step(3);
    EXPECT_TRUE(ref);
    // Until the delay runs out the object does not count as being destroyed.
    EXPECT_FALSE(go->isDestroying());
    Time::timeScale = 0;
    h.Step(10);
    EXPECT_TRUE(ref);
    Time::timeScale = 1;
    h.Step();
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyedComponentIsHiddenAtOnceAndGoneAtTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Ref<Probe> ref(p);
    Destroy(p);
    // Lookups skip the component as soon as Destroy is called, while an existing Ref still
    // resolves until the frame ends.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(ref);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->components().size(), 1u);  // the Transform stays
}

TEST_F(Lifecycle, RefBecomesNullAfterDestroyEvenWhenTheSlotIsReused) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> ref(go);
    Ref<Probe> comp(go->AddComponent<Probe>());
    // The id is copied now because the object must not be read after DestroyImmediate.
    ObjectId old = go->id();
    DestroyImmediate(go);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_FALSE(comp);

    GameObject* reuse = GameObject::Create("b");
    // The new object has the same slot index, so the old Ref can stay null only if it checks more
    // than the index.
    EXPECT_EQ(reuse->id().index, old.index);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<GameObject>(reuse).get(), reuse);
}

class alignas(64) Aligned : public Component {
public:
    float lanes[16] = {};
};
class Large : public Component {
public:
    char bytes[4096] = {};
};

// Components come from per-size slabs; over-aligned and large ones must still be placed soundly.
TEST_F(Lifecycle, ComponentsOfAnySizeOrAlignmentCanComeAndGo) {
    // Later rounds can be given memory that earlier rounds released, which tests reuse as well as
    // first allocation.
    for (int round = 0; round < 3; ++round) {
        GameObject* go = GameObject::Create("mix");
        std::vector<Component*> made;
        for (int i = 0; i < 50; ++i) {
            made.push_back(go->AddComponent<Aligned>());
            made.push_back(go->AddComponent<Large>());
            made.push_back(go->AddComponent<Probe>());
        }
        for (Component* c : made) {
            if (auto* a = dynamic_cast<Aligned*>(c)) {
                // An address that is not a multiple of 64 would break the alignment the type
                // promises the compiler.
                EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 64, 0u);
            }
        }
        EXPECT_EQ(go->GetComponents<Probe>().size(), 50u);
        DestroyImmediate(go);
    }
}

}  // namespace
