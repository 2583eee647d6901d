#pragma once
// The thread an SDK calls its handlers on: work runs there in the order posted.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class SdkCallbackThread {
public:
    SdkCallbackThread();
    ~SdkCallbackThread();  // runs what is queued, then joins
    SdkCallbackThread(const SdkCallbackThread&) = delete;
    SdkCallbackThread& operator=(const SdkCallbackThread&) = delete;

    void Post(std::function<void()> fn);
    // Returns once everything posted before the call has run.
    void Flush();
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    void Loop();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool stop_ = false;
    bool busy_ = false;
    std::thread thread_;
};
