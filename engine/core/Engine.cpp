/*
 * Runs the game one frame at a time and keeps the lists behind it: components to call each frame,
 * those awaiting Start, and objects awaiting destruction. Step sets the clock before any callback,
 * then works through the phases in a fixed order. Enable and Disable may edit the lists in the
 * middle of a walk, so a removal only leaves a null, which Compact closes at the end of the frame.
 * Starts and destructions are held as ids and resolved at their turn, so an object already gone is
 * skipped.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/RunStatic.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace {
// Walked by index: a module may install its system from inside another system's callback.
std::vector<EngineSystem*> gSystems;
// By TickList; removed entries become null until the list is compacted.
std::vector<Component*> gTick[kTickListCount];
bool gTickHoles[kTickListCount] = {};
std::vector<ObjectId> gPendingStart;
struct DelayedDestroy {
    ObjectId id;
    double due;
};
std::vector<DelayedDestroy> gDestroy;
float gFixedAccumulator = 0.0f;
constexpr int kMaxFixedStepsPerFrame = 8;

constexpr struct {
    TickList list;
    uint8_t flag;
} kTickLists[kTickListCount] = {
    {TickList::Update, TickUpdate}, {TickList::LateUpdate, TickLateUpdate}, {TickList::FixedUpdate, TickFixedUpdate}};

int IndexOf(TickList list) { return static_cast<int>(list); }

void Walk(TickList list, void (Component::*call)()) {
    auto& v = gTick[IndexOf(list)];
    size_t n = v.size();  // components enabled during the walk start next frame
    for (size_t i = 0; i < n; ++i)
        if (Component* c = v[i]) (c->*call)();
}

}  // namespace

void Engine::AddSystem(EngineSystem* system) {
    if (std::find(gSystems.begin(), gSystems.end(), system) == gSystems.end()) gSystems.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(gSystems, system); }

void Engine::DestroyDue() {
    if (gDestroy.empty()) return;
    // The margin lets an entry that misses the clock only by rounding go this frame instead of the
    // next.
    double now = Time::timeAsDouble + 1e-6;
    // Due ids leave the queue before anything is destroyed, so a callback that queues another
    // destruction cannot disturb the list being walked.
    std::vector<ObjectId> due;
    std::erase_if(gDestroy, [&](const DelayedDestroy& d) {
        if (d.due > now) return false;
        due.push_back(d.id);
        return true;
    });
    for (ObjectId id : due) {
        Object* o = Object::Resolve(id);
        if (auto* go = dynamic_cast<GameObject*>(o)) {
            go->DestroyNow();
        } else if (auto* c = dynamic_cast<Component*>(o)) {
            c->gameObject->RemoveComponentNow(c);
        }
    }
}
// Slides the live entries down in order and renumbers them: A, null, B becomes A at 0 and B at 1.
// Disable relies on those indices.
void Engine::Compact(int list) {
    if (!gTickHoles[list]) return;
    auto& v = gTick[list];
    size_t w = 0;
    for (size_t r = 0; r < v.size(); ++r)
        if (v[r]) {
            v[r]->tickIndex_[list] = static_cast<int>(w);
            v[w++] = v[r];
        }
    v.resize(w);
    gTickHoles[list] = false;
}

void Engine::Enable(Component* c) {
    if (c->enabledInEngine_) return;
    c->enabledInEngine_ = true;
    for (const auto& [list, flag] : kTickLists) {
        int l = IndexOf(list);
        if (!(c->tickFlags_ & flag) || c->tickIndex_[l] >= 0) continue;
        c->tickIndex_[l] = static_cast<int>(gTick[l].size());
        gTick[l].push_back(c);
    }
    if (!c->started_) gPendingStart.push_back(c->id());
    c->OnEnable();
}

void Engine::Disable(Component* c) {
    if (!c->enabledInEngine_) return;
    c->enabledInEngine_ = false;
    for (int l = 0; l < kTickListCount; ++l) {
        int i = c->tickIndex_[l];
        if (i < 0) continue;
        // Erasing here would shift later components, making a running Walk skip one and leaving
        // their stored indices wrong.
        gTick[l][i] = nullptr;
        c->tickIndex_[l] = -1;
        gTickHoles[l] = true;
    }
    c->OnDisable();
}

void Engine::QueueDestroy(ObjectId id, float delay) {
    Object* o = Object::Resolve(id);
    if (!o) return;
    // Without a delay the target is marked at once, so GetComponent stops returning a component
    // now although it is removed only in DestroyDue.
    if (delay <= 0) {
        if (auto* go = dynamic_cast<GameObject*>(o)) go->MarkDestroying();
        if (auto* c = dynamic_cast<Component*>(o)) c->destroying_ = true;
    }
    // Due times count scaled time, so a delayed destruction waits while the time scale is 0.
    gDestroy.push_back({id, Time::timeAsDouble + std::max(0.0f, delay)});
}

size_t Engine::TickCount(TickList list) {
    const auto& v = gTick[IndexOf(list)];
    return std::count_if(v.begin(), v.end(), [](Component* c) { return c != nullptr; });
}

void Engine::RunPendingStarts() {
    // The size is read again on each pass, so a component enabled by another's Start is started in
    // this same loop. One that is inactive now drops out, and Enable queues it again because
    // started_ is still false.
    for (size_t i = 0; i < gPendingStart.size(); ++i) {
        auto* c = static_cast<Component*>(Object::Resolve(gPendingStart[i]));
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
    gPendingStart.clear();
}

void Engine::Step(float realDeltaTime) {
    float dt = std::clamp(realDeltaTime, 0.0f, Time::maximumDeltaTime);
    if (Time::timeScale < 0) Time::timeScale = 0;
    ++Time::frameCount;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = dt * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::unscaledTimeAsDouble += dt;
    Time::time = static_cast<float>(Time::timeAsDouble);
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);

    for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->BeginFrame();
    MainThread::Drain();
    RunPendingStarts();

    if (Time::timeScale > 0) {
        gFixedAccumulator += Time::deltaTime;
        // Inside FixedUpdate, deltaTime is the fixed step, as physics code written per frame expects.
        const float frameDelta = Time::deltaTime;
        Time::deltaTime = Time::fixedDeltaTime;
        int steps = 0;
        // With a fixed step of 0.02 and a frame of 0.05, two steps run and 0.01 carries over to
        // the next frame. The tolerance keeps float rounding from delaying a step that is due.
        while (gFixedAccumulator >= Time::fixedDeltaTime - 1e-6f && steps < kMaxFixedStepsPerFrame) {
            gFixedAccumulator -= Time::fixedDeltaTime;
            Time::fixedTime += Time::fixedDeltaTime;
            Time::inFixedTimeStep = true;
            for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->FixedStep(Time::fixedDeltaTime);
            Walk(TickList::FixedUpdate, &Component::FixedUpdate);
            Time::inFixedTimeStep = false;
            ++steps;
        }
        Time::deltaTime = frameDelta;
        // At the cap the leftover time is dropped, so a slow frame does not pass its backlog on to
        // the next ones.
        if (steps == kMaxFixedStepsPerFrame) gFixedAccumulator = 0.0f;
        // Components enabled during the fixed steps get Start before their first Update.
        RunPendingStarts();
    }

    Walk(TickList::Update, &Component::Update);
    for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->AfterUpdate();
    Scheduler::RunDue();
    Routines::ResumeDue(false);
    Walk(TickList::LateUpdate, &Component::LateUpdate);
    Routines::ResumeDue(true);
    DestroyDue();
    SceneManager::ProcessPending();
    for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->EndFrame();
    for (int l = 0; l < kTickListCount; ++l) Compact(l);
}

void Engine::Reset() {
    // Scenes go first, so calls or destructions queued while they are torn down are wiped by the
    // clears below.
    SceneManager::Reset();
    Routines::Clear();
    Scheduler::Clear();
    MainThread::Clear();
    for (auto& v : gTick) v.clear();
    for (bool& h : gTickHoles) h = false;
    gPendingStart.clear();
    gDestroy.clear();
    gFixedAccumulator = 0.0f;
    Engine::loading = false;
    Time::Reset();
    for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->Reset();
    // After the objects went: their OnDestroy may still have cleared what they published.
    RunStatics::ResetAll();
}

void Engine::Shutdown() {
    for (GameObject* go : AllGameObjects())
        for (const auto& c : go->components())
            if (c->awoken_) c->OnApplicationQuit();
    for (size_t i = 0; i < gSystems.size(); ++i) gSystems[i]->OnQuit();
}
