/*
 * Keeps a mutex-guarded queue of callbacks that any thread may fill and Drain runs.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex gMutex;
std::vector<std::function<void()>> gQueue;
}  // namespace

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(gMutex);
    gQueue.push_back(std::move(fn));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(gMutex);
        // Swapped out so callbacks run unlocked; one that posts again waits for the next Drain.
        work.swap(gQueue);
    }
    for (auto& fn : work) fn();
}

void MainThread::Clear() {
    std::lock_guard lock(gMutex);
    gQueue.clear();
}
