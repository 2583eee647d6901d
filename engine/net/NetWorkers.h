#pragma once
// Background threads of the network layer. Each job gets its own thread; at process exit the
// layer asks running jobs to stop and waits briefly for them, so no worker outlives the queues
// and logs it reports to.
#include <chrono>
#include <functional>

class NetWorkers {
public:
    // Returns false (and runs nothing) when no thread could be started.
    static bool Start(std::function<void()> job);
    // True once the process is shutting down; long-running jobs poll it and give up.
    static bool Stopping();
    static int Running();
    // Waits until every running job has ended or has run for `patience`, so a frame loop that
    // waits for its transfers is held by a stuck one once, not on every frame. Returns how many
    // jobs were younger than `patience` when it was called (the ones it waited for).
    static int AwaitFresh(std::chrono::milliseconds patience);
};
