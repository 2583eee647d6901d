#include "engine/core/Object.h"

#include <vector>

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Never freed: objects of the scenes held in namespace-scope statics are destroyed at exit, after
// any function-local table would already be gone.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);  // index 0 is never used
    return *slots;
}
std::vector<uint32_t>& FreeList() {
    static auto* free = new std::vector<uint32_t>;
    return *free;
}
size_t gLive = 0;
}  // namespace

Object::Object() {
    auto& slots = Slots();
    uint32_t index;
    if (!FreeList().empty()) {
        index = FreeList().back();
        FreeList().pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
    ++gLive;
}

Object::~Object() {
    auto& slot = Slots()[id_.index];
    slot.object = nullptr;
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;
    FreeList().push_back(id_.index);
    --gLive;
}

Object* Object::Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& s = slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return gLive; }
