#pragma once
// Work posted from other threads (service callbacks, HTTP workers) runs on the main thread at the
// start of the next frame.
#include <functional>

class MainThread {
public:
    static void Post(std::function<void()> fn);  // thread-safe
    static void Drain();                         // main thread only
    static void Clear();
};
