#include "engine/net/NetWorkers.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>

namespace {
struct Tracker {
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;
    std::multiset<std::chrono::steady_clock::time_point> started;  // of the running jobs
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
    std::multiset<std::chrono::steady_clock::time_point>::iterator since;
    {
        std::lock_guard lock(t.mutex);
        ++t.running;
        since = t.started.insert(std::chrono::steady_clock::now());
    }
    try {
        std::thread([job = std::move(job), &t, since] {
            try {
                job();
            } catch (...) {
                // A job reports its own failures; nothing may escape a detached thread.
            }
            std::lock_guard lock(t.mutex);
            --t.running;
            t.started.erase(since);
            t.idle.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(t.mutex);
        --t.running;
        t.started.erase(since);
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

int NetWorkers::AwaitFresh(std::chrono::milliseconds patience) {
    Tracker& t = State();
    std::unique_lock lock(t.mutex);
    const auto now = std::chrono::steady_clock::now();
    int fresh = 0;
    for (auto at : t.started) fresh += at + patience > now;
    while (!t.started.empty()) {
        auto until = *t.started.rbegin() + patience;  // the youngest job's
        if (std::chrono::steady_clock::now() >= until) break;
        t.idle.wait_until(lock, until);
    }
    return fresh;
}
