/*
 * Provides component memory and the switch between enabled and disabled. Sizes up to 512 bytes are
 * served from a free list per 16-byte size class, then from that class's current slab, and
 * operator delete returns blocks to the same list. SetEnabled runs Awake first where it is still
 * due, then leaves list membership and callbacks to Engine::Enable and Engine::Disable.
 */
#include "engine/core/Component.h"

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Sanitizer builds use the plain heap so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 512;  // bigger components are rare: plain heap
constexpr std::size_t kSlabBytes = 64 * 1024;

// Lives inside the freed block itself, so the free list needs no memory of its own.
struct FreeBlock {
    FreeBlock* next;
};
struct SizeClass {
    FreeBlock* free = nullptr;
    // The range next to end is the part of the current slab not handed out yet.
    char* next = nullptr;
    char* end = nullptr;
};
struct Slabs {
    std::mutex mutex;  // objects are made on the main thread, but a stray worker must not corrupt this
    SizeClass classes[kLargest / kGranule];
};
// Never destroyed: components may be freed during static destruction. Slabs are kept for reuse.
Slabs& TheSlabs() {
    static Slabs* slabs = new Slabs;
    return *slabs;
}
// Rounds up to a multiple of 16: 40 becomes 48, which is class index 2.
std::size_t Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }
}  // namespace

void* Component::operator new(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    Slabs& slabs = TheSlabs();
    std::lock_guard lock(slabs.mutex);
    SizeClass& c = slabs.classes[Rounded(size) / kGranule - 1];
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        return b;
    }
    // A tail too short for one more block is abandoned: 48-byte blocks fit 1365 times in 65536
    // bytes and leave 16.
    if (c.next == nullptr || c.next + Rounded(size) > c.end) {
        c.next = static_cast<char*>(::operator new (kSlabBytes, std::align_val_t{64}));
        c.end = c.next + kSlabBytes;
    }
    void* p = c.next;
    c.next += Rounded(size);
    return p;
}

// The virtual destructor makes size that of the object's real type, so this finds the class
// operator new took the block from.
void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Slabs& slabs = TheSlabs();
    std::lock_guard lock(slabs.mutex);
    SizeClass& c = slabs.classes[Rounded(size) / kGranule - 1];
    c.free = new (p) FreeBlock{c.free};
}

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // In these cases only the flag changes and no callback runs.
    if (!gameObject || !gameObject->activeInHierarchy() || Engine::loading || destroying_) return;
    if (on) {
        if (!awoken_) {
            // Set before the call, so a SetEnabled inside Awake cannot run Awake again.
            awoken_ = true;
            Awake();
        }
        // Awake may have switched the component off again.
        if (enabled_) Engine::Enable(this);
    } else if (awoken_) {
        Engine::Disable(this);
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject && gameObject->activeInHierarchy(); }

const std::string& Component::tag() const { return gameObject->tag(); }

bool Component::CompareTag(std::string_view t) const { return gameObject->tag() == t; }

Coroutine Component::StartCoroutine(Routine routine) {
    if (!gameObject || !gameObject->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject ? gameObject->name : std::string("?")) + "' is inactive");
        return {};
    }
    return Routines::Start(std::move(routine), id());
}
