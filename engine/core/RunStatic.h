#pragma once
// Class-wide state that lasts one run: a live instance, a flag, a listener list. Each value
// registers itself when the program starts and Engine::Reset puts every one back to its first
// value, so nothing a run leaves behind is seen by the next run (or the next test) in the same
// process. A class keeps the public name it publishes the value under:
//     static inline SceneInstance<LevelManger> instance;
//     static inline RunStatic<bool> isTimeOver = false;
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

class RunStatics {
public:
    // Every registered value back to its first one.
    static void ResetAll();
    static size_t Count();
    static void Add(std::function<void()> reset);
};

template <class T, bool = std::is_class_v<T>>
class RunStatic;

// A scalar or a pointer: reads and writes as the value itself.
template <class T>
class RunStatic<T, false> {
public:
    RunStatic(T initial = T{}) : value_(initial), initial_(initial) {
        RunStatics::Add([this] { value_ = initial_; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;
    RunStatic& operator=(T v) {
        value_ = v;
        return *this;
    }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T get() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_;
    T initial_;
};

// An object (a list, an event, a callback): used as one.
template <class T>
class RunStatic<T, true> : public T {
public:
    RunStatic() : RunStatic(T{}) {}
    RunStatic(T initial) : T(initial), initial_(std::move(initial)) {
        RunStatics::Add([this] { static_cast<T&>(*this) = initial_; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;
    using T::operator=;

private:
    T initial_;
};

// The scene's single instance of a class, null until one claims it and again at every run's start.
template <class T>
using SceneInstance = RunStatic<T*>;
