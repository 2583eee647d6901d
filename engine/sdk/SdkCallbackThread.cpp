/*
 * Runs posted functions one at a time on a single worker, with the lock released during each call
 * so that a function may post more. Destruction lets the queue drain before joining.
 */
#include "engine/sdk/SdkCallbackThread.h"

// The thread member is declared last, so what Loop uses is ready before it starts.
SdkCallbackThread::SdkCallbackThread() : thread_([this] { Loop(); }) {}

SdkCallbackThread::~SdkCallbackThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SdkCallbackThread::Post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
}

void SdkCallbackThread::Flush() {
    // Waiting here for its own function to finish would never end.
    if (OnThisThread()) return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SdkCallbackThread::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) break;  // stopping, nothing left
        std::function<void()> fn = std::move(queue_.front());
        queue_.pop_front();
        // Tells Flush that the queue may be empty while its last function is still running.
        busy_ = true;
        lock.unlock();
        fn();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
    idle_.notify_all();
}
