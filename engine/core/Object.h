#pragma once
// Every scene object and component is an Object with a handle (slot index + generation).
// Ref<T> holds the handle and resolves to nullptr once the object is destroyed, so schedulers,
// tweens, routines and scene references never dangle.
#include <cstdint>
#include <string>

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return generation != 0; }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    std::string name;

    // The live object with this handle, or nullptr.
    static Object* Resolve(ObjectId id);
    static size_t LiveCount();

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return id_; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }

private:
    ObjectId id_;
};
