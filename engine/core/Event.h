#pragma once
// A multicast event. A listener added with an owner is dropped once the owner is destroyed.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    uint32_t AddListener(Listener fn, const Object* owner = nullptr) {
        uint32_t id = nextId_++;
        listeners_.push_back({id, owner ? owner->id() : ObjectId{}, owner != nullptr, std::move(fn)});
        return id;
    }
    void RemoveListener(uint32_t id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
        ++removals_;
    }
    void RemoveAllListeners() {
        listeners_.clear();
        ++removals_;
    }
    size_t GetListenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        std::erase_if(listeners_, [](const Entry& e) { return e.hasOwner && !Object::Resolve(e.owner); });
        // Listeners may add or remove listeners while we call them: call a snapshot, but skip those
        // removed meanwhile, since whoever removed them may be tearing down what they capture.
        auto snapshot = listeners_;
        const uint32_t removals = removals_;
        for (auto& e : snapshot) {
            if (e.hasOwner && !Object::Resolve(e.owner)) continue;
            if (removals != removals_ && !Has(e.id)) continue;
            e.fn(args...);
        }
    }

private:
    bool Has(uint32_t id) const {
        for (const Entry& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    struct Entry {
        uint32_t id;
        ObjectId owner;
        bool hasOwner;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    uint32_t nextId_ = 1;
    uint32_t removals_ = 0;
};
