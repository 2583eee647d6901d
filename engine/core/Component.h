#pragma once
// Base of every behaviour attached to a GameObject. Override only the callbacks you need: a
// component joins the Update / LateUpdate / FixedUpdate lists only when its type overrides them.
#include <cstddef>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

class GameObject;
class Transform;
class Collider;
struct Collision;

// Also marks the types that listen to OnTriggerStay, so physics skips the rest.
enum TickFlags : uint8_t { TickUpdate = 1, TickLateUpdate = 2, TickFixedUpdate = 4, TickTriggerStay = 8 };

// The per-frame lists a component joins (see TickFlags), in the order of their flags.
enum class TickList : uint8_t { Update, LateUpdate, FixedUpdate };
constexpr int kTickListCount = 3;

class Component : public Object {
public:
    ~Component() override;

    // Components come from slabs per size, so those of one type created together lie together and
    // a frame walks them nearly like an array instead of hopping over their objects' allocations.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t a) { return ::operator new(size, a); }
    static void operator delete(void* p, std::size_t, std::align_val_t a) noexcept { ::operator delete(p, a); }

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Delayed calls by method.
    template <class T>
    void Invoke(void (T::*method)(), float delay) {
        Scheduler::Add(id(), MethodKey::Of(method), Bind(method), delay, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float rate) {
        Scheduler::Add(id(), MethodKey::Of(method), Bind(method), delay, rate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        MethodKey k = MethodKey::Of(method);
        Scheduler::Cancel(id(), &k);
    }
    void CancelInvoke() { Scheduler::Cancel(id(), nullptr); }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        MethodKey k = MethodKey::Of(method);
        return Scheduler::IsInvoking(id(), &k);
    }
    bool IsInvoking() const { return Scheduler::IsInvoking(id(), nullptr); }

    // Routines; they stop when the object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c) { Routines::Stop(c); }
    void StopAllCoroutines() { Routines::StopAll(id()); }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Engine bookkeeping, kept by GameObject and Engine; read-only for everyone else.
    uint8_t tickFlags() const { return tickFlags_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool enabledInEngine() const { return enabledInEngine_; }
    // Position in that per-frame list, or -1 when not in it.
    int tickIndex(TickList list) const { return tickIndex_[static_cast<int>(list)]; }

private:
    template <class T>
    std::function<void()> Bind(void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>);
        T* self = static_cast<T*>(this);
        return [self, method] { (self->*method)(); };
    }
    bool enabled_ = true;
    bool destroying_ = false;
    uint8_t tickFlags_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledInEngine_ = false;  // OnEnable delivered and OnDisable not yet: the only state that pairs them
    int tickIndex_[kTickListCount] = {-1, -1, -1};
    friend class GameObject;
    friend class Engine;
};

// Which per-frame lists a component type joins, decided by whether it overrides the callbacks.
template <class T>
constexpr uint8_t TickFlagsOf() {
    uint8_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= TickUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= TickLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= TickFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) f |= TickTriggerStay;
    return f;
}
