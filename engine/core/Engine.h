#pragma once
// The frame loop. One call of Step is one frame:
// input snapshot -> main-thread queue -> fixed steps (physics, triggers, FixedUpdate) -> Update ->
// delayed calls -> routines -> LateUpdate -> end-of-frame routines -> deferred destruction ->
// scene loads -> end of frame (preference flush) -> the caller renders.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class Component;
enum class TickList : uint8_t;

// A module of the engine that joins the frame loop (physics, input, tweens, preferences).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep(float) {}
    virtual void AfterUpdate() {}
    virtual void EndFrame() {}
    virtual void OnQuit() {}
    virtual void Reset() {}
};

class Engine {
public:
    static void AddSystem(EngineSystem* system);
    static void RemoveSystem(EngineSystem* system);
    static void Step(float realDeltaTime);
    // Back to a clean world: no scenes, no calls, clock at zero. Systems stay installed.
    static void Reset();
    // OnApplicationQuit for every component, then the systems' OnQuit (flushes).
    static void Shutdown();

    static inline bool loading = false;  // a scene is being built: no lifecycle calls yet

    // Bookkeeping used by GameObject and Component.
    static void Enable(Component* c);
    static void Disable(Component* c);
    static void QueueDestroy(ObjectId id, float delay);
    // Components in that per-frame list now.
    static size_t TickCount(TickList list);
    static void RunPendingStarts();

private:
    // Closes the holes disabled components left in a per-frame list.
    static void Compact(int list);
    // Destroys what Destroy(obj, delay) queued and is due now.
    static void DestroyDue();
};
