#include "engine/net/NetWorkers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace {
struct Tracker {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::atomic<bool> stopping{false};
};

// Leaked on purpose: a worker that misses the exit deadline still finds its tracker alive.
Tracker& State() {
    static Tracker* tracker = new Tracker;
    return *tracker;
}

// Destroyed at exit before the statics that workers post to (they were built before main).
struct ExitWaiter {
    ~ExitWaiter() {
        Tracker& t = State();
        t.stopping = true;
        std::unique_lock lock(t.mutex);
        t.idle.wait_for(lock, std::chrono::seconds(3), [&] { return t.running == 0; });
    }
};
}  // namespace

bool NetWorkers::Start(std::function<void()> job) {
    static ExitWaiter waiter;
    Tracker& t = State();
    {
        std::lock_guard lock(t.mutex);
        ++t.running;
    }
    try {
        std::thread([job = std::move(job), &t] {
            try {
                job();
            } catch (...) {
                // A job reports its own failures; nothing may escape a detached thread.
            }
            std::lock_guard lock(t.mutex);
            --t.running;
            t.idle.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(t.mutex);
        --t.running;
        return false;
    }
    return true;
}

bool NetWorkers::Stopping() { return State().stopping.load(); }

int NetWorkers::Running() {
    Tracker& t = State();
    std::lock_guard lock(t.mutex);
    return t.running;
}
