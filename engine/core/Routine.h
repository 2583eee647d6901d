#pragma once
// Routines are C++20 coroutines owned by a component (or detached, owned by nobody):
//   Routine Blink() { while (true) { lamp->SetActive(!lamp->activeSelf()); co_await WaitForSeconds{0.5f}; } }
//   StartCoroutine(Blink());
// They resume in the frame loop's routine phase (end-of-frame waits after LateUpdate) and stop when
// their owner is deactivated or destroyed.
#include <coroutine>
#include <functional>
#include <memory>

#include "engine/core/Object.h"

struct RoutineWait {
    enum Kind { None, Frames, Scaled, Real, Until, EndOfFrame, Child };
    Kind kind = None;
    int targetFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    uint32_t child = 0;
    int suspendedFrame = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    ~Routine();
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await SubRoutine(): runs it as a child of the same owner and waits for it to finish.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Handle to a started routine; co_await it to wait until it finishes.
struct Coroutine {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace RoutineAwait {
void Set(Routine::Handle h, RoutineWait w);
}

struct WaitForFrames {
    int frames = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
using NextFrame = WaitForFrames;

struct WaitForSeconds {  // scaled time; stands still while timeScale is 0
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {  // real time, ignores timeScale
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForMilliseconds {  // real milliseconds, for detached tasks
    int milliseconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Anything with isDone(): scene loads, HTTP requests.
template <class Request>
WaitUntil WaitFor(std::shared_ptr<Request> request) {
    return WaitUntil{[request] { return request->isDone(); }};
}

class Routines {
public:
    // Runs the routine at once up to its first wait. Owner: the component (empty for detached tasks).
    static Coroutine Start(Routine routine, ObjectId owner);
    static void Stop(Coroutine c);
    static void StopAll(ObjectId owner);
    static bool IsRunning(uint32_t id);
    static size_t Count();
    // Called by the frame loop.
    static void ResumeDue(bool endOfFrame);
    static void Clear();
};

// Detached main-thread tasks that outlive scenes (ad waits, splash timers).
namespace Tasks {
inline Coroutine Run(Routine routine) { return Routines::Start(std::move(routine), ObjectId{}); }
}  // namespace Tasks

// A started asynchronous operation (scene load) with progress.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done; }
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool done = false;
};
