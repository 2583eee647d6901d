// Routines (C++20 coroutines owned by components), detached tasks and the order of one frame.
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneManager.h"
#include "tests/engine/core/Probe.h"

namespace {

using RoutineTest = CoreTest;

// Stores the frame in which the wait ended. The wait is passed by value and so lives in the
// coroutine, but the result is a bare pointer, so its target must outlive the routine.
template <class Wait>
Routine After(Wait wait, int* frame) {
    co_await wait;
    *frame = Time::frameCount;
}

// The first count happens when the routine is started, before any frame, so n steps leave n + 1.
// It has no end of its own and must be stopped from outside.
Routine CountFrames(int* n) {
    for (;;) {
        ++*n;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, WaitsResumeOnTheFrameTheirConditionIsMet) {
    struct Case {
        const char* name;
        float scale;
        std::function<Routine(int*)> make;
        int frame;  // -1: still waiting after 50 frames
    } cases[] = {
        {"next frame", 1, [](int* f) { return After(NextFrame{}, f); }, 1},
        {"3 frames", 0, [](int* f) { return After(WaitForFrames{3}, f); }, 3},
        {"1 s scaled", 1, [](int* f) { return After(WaitForSeconds{1}, f); }, 10},
        {"1 s scaled at half speed", 0.5f, [](int* f) { return After(WaitForSeconds{1}, f); }, 20},
        {"1 s scaled while paused", 0, [](int* f) { return After(WaitForSeconds{1}, f); }, -1},
        {"1 s real while paused", 0, [](int* f) { return After(WaitForSecondsRealtime{1}, f); }, 10},
        {"500 ms real while paused", 0, [](int* f) { return After(WaitForMilliseconds{500}, f); }, 5},
    };
    // At 0.1 s a frame, one second takes 10 frames, and 20 at half speed since each frame then
    // adds 0.05 s. Waits in frames or real time go on at scale 0, where a scaled wait gets
    // nowhere.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected values are absolute frame numbers, so every case has to begin with the
        // frame count at zero.
        Harness fresh(0.1f);
        auto* host = GameObject::Create("host")->AddComponent<Host>();
        Time::timeScale = c.scale;
        int frame = -1;
        host->StartCoroutine(c.make(&frame));
        for (int i = 0; i < 50 && frame < 0; ++i) fresh.Step();
        EXPECT_EQ(frame, c.frame);
    }
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckTheirConditionEachFrame) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    bool ready = false;
    int until = -1, whileFrame = -1;
    host->StartCoroutine(After(WaitUntil{[&] { return ready; }}, &until));
    host->StartCoroutine(After(WaitWhile{[&] { return !ready; }}, &whileFrame));
    h.Step(4);
    EXPECT_EQ(until, -1);
    // The condition turns true between frames 4 and 5, so both routines resume in frame 5. The
    // second wait gets the negated condition and so ends at the same moment.
    ready = true;
    h.Step();
    EXPECT_EQ(until, 5);
    EXPECT_EQ(whileFrame, 5);
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child starts");
    co_await WaitForFrames{2};
    log->push_back("child ends");
}

Routine Parent(std::vector<std::string>* log) {
    // Awaiting a routine runs it at once up to its first wait, which is why "child starts" is
    // logged before any step.
    co_await Child(log);
    log->push_back("parent resumes");
}

Routine WaitOn(Coroutine other, std::vector<std::string>* log) {
    co_await other;
    log->push_back("waiter resumes");
}

struct Request {
    bool done = false;
    bool isDone() const { return done; }
};

TEST_F(RoutineTest, RoutineWaitsForAnotherRoutineOrARequest) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::string> log;
    host->StartCoroutine(Parent(&log));
    EXPECT_EQ(log, Seq{"child starts"});
    // The child ends in frame 2, and its parent resumes one frame later.
    h.Step(2);
    EXPECT_EQ(log, (Seq{"child starts", "child ends"}));
    h.Step();
    EXPECT_EQ(log, (Seq{"child starts", "child ends", "parent resumes"}));

    log.clear();
    Coroutine child = host->StartCoroutine(Child(&log));
    // Here the child already runs as a coroutine of its own, and the waiter holds just its handle.
    host->StartCoroutine(WaitOn(child, &log));
    h.Step(3);
    EXPECT_EQ(log, (Seq{"child starts", "child ends", "waiter resumes"}));

    auto request = std::make_shared<Request>();
    int frame = -1;
    // The request is shared, so the test can mark it done from outside while the routine waits on
    // it.
    host->StartCoroutine(After(WaitFor(request), &frame));
    h.Step(3);
    EXPECT_EQ(frame, -1);
    request->done = true;
    h.Step();
    EXPECT_EQ(frame, Time::frameCount);
}

TEST_F(RoutineTest, StopCoroutineAndStopAllCoroutines) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    Coroutine ca = host->StartCoroutine(CountFrames(&a));
    host->StartCoroutine(CountFrames(&b));
    h.Step(2);
    host->StopCoroutine(ca);
    h.Step(2);
    // Starting counts 1 and two steps add 2, then the stop freezes a at 3. The other routine goes
    // on through all four steps to 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_FALSE(Routines::IsRunning(ca.id));

    host->StopAllCoroutines();
    auto* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartCoroutine(CountFrames(&c));
    h.Step(2);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(c, 3);
}

Routine StopsItself(Host* host, int* n) {
    for (;;) {
        ++*n;
        // The stop comes from inside the running routine, which still goes on to its next
        // co_await, so its frame must not be freed during this call.
        if (*n == 2) host->StopAllCoroutines();
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, RoutineCanStopItself) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int n = 0;
    host->StartCoroutine(StopsItself(host, &n));
    h.Step(5);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, DeactivationAndDestructionStopRoutinesButDisablingDoesNot) {
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int a = 0, b = 0;
    host->StartCoroutine(CountFrames(&a));
    host->SetEnabled(false);
    h.Step(2);
    // One count at the start and two from the steps, as disabling the component does not stop the
    // routine.
    EXPECT_EQ(a, 3);

    host->gameObject->SetActive(false);
    h.Step(2);
    host->gameObject->SetActive(true);
    h.Step(2);
    // Activating the object again does not bring back a routine that its deactivation stopped.
    EXPECT_EQ(a, 3);

    host->StartCoroutine(CountFrames(&b));
    Destroy(host->gameObject);
    h.Step(3);
    EXPECT_EQ(b, 2);  // its first run, then the frame it was destroyed in
    EXPECT_EQ(Routines::Count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    GameObject* go = GameObject::Create("sleeper");
    auto* host = go->AddComponent<Host>();
    go->SetActive(false);
    int n = 0;
    EXPECT_FALSE(host->StartCoroutine(CountFrames(&n)));
    // Not even the part before the first wait has run, so creating a Routine must not start its
    // body.
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(Log::Contains("Coroutine couldn't be started because the game object 'sleeper' is inactive"));
}

TEST_F(RoutineTest, DetachedTasksOutliveASceneLoad) {
    h.frameTime = 0.1f;
    SceneManager::SetBuildList({{"Next", ""}});
    SceneManager::SetLoader([](const SceneInfo&, std::string&) { return true; });
    auto* host = GameObject::Create("host")->AddComponent<Host>();
    int owned = -1, detached = -1;
    host->StartCoroutine(After(WaitForMilliseconds{500}, &owned));
    Tasks::Run(After(WaitForMilliseconds{500}, &detached));
    SceneManager::LoadScene("Next");
    // Both waits need five frames. The owned routine goes away with its host when the scene is
    // replaced, while the detached one has no owner and finishes in frame 5.
    h.Step(6);
    EXPECT_EQ(owned, -1);
    EXPECT_EQ(detached, 5);
    SceneManager::SetLoader(nullptr);
}

TEST_F(RoutineTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) MainThread::Post([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // After the join all three posts are queued and the worker is gone, so the vector can be read
    // here without a lock.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    h.Step();
    EXPECT_EQ(ranOn, (std::vector<std::thread::id>(3, main)));
}

// Records the phases of the frame loop that a system sees.
class PhaseSystem : public EngineSystem {
public:
    void BeginFrame() override { Calls().push_back("BeginFrame"); }
    void FixedStep(float) override { Calls().push_back("FixedStep"); }
    void AfterUpdate() override { Calls().push_back("AfterUpdate"); }
    void EndFrame() override { Calls().push_back("EndFrame"); }
};

// Writes to the same list as the system above, without object names, so that the two interleave
// into one order.
class Phases : public Component {
public:
    void Start() override { Calls().push_back("Start"); }
    void FixedUpdate() override { Calls().push_back("FixedUpdate"); }
    void Update() override { Calls().push_back("Update"); }
    void LateUpdate() override { Calls().push_back("LateUpdate"); }
    void OnDestroy() override { Calls().push_back("OnDestroy"); }
    void Delayed() { Calls().push_back("delayed call"); }
};

Routine RoutinePhases() {
    // The body starts inside StartCoroutine, so without this wait "routine" would be recorded
    // before the frame begins.
    co_await NextFrame{};
    Calls().push_back("routine");
    co_await WaitForEndOfFrame{};
    Calls().push_back("end-of-frame routine");
}

TEST_F(RoutineTest, OneFrameRunsItsPhasesInOrder) {
    h.frameTime = 0.02f;  // exactly one fixed step
    PhaseSystem system;
    Engine::AddSystem(&system);
    auto* p = GameObject::Create("a")->AddComponent<Phases>();
    // Even with a delay of 0 the call is not made on the spot; it waits for its place after the
    // Update phase.
    p->Invoke(&Phases::Delayed, 0);
    p->StartCoroutine(RoutinePhases());
    // Destruction is pending from the outset, yet the component passes through the whole frame;
    // OnDestroy follows the end-of-frame routine.
    Destroy(p);
    h.Step();
    // The system is a local variable, so it must be taken out of the engine before it goes out of
    // scope.
    Engine::RemoveSystem(&system);
    EXPECT_EQ(Take(), (Seq{"BeginFrame", "Start", "FixedStep", "FixedUpdate", "Update", "AfterUpdate", "delayed call",
                           "routine", "LateUpdate", "end-of-frame routine", "OnDestroy", "EndFrame"}));
}

}  // namespace
