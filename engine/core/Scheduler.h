#pragma once
// Delayed calls by method: Invoke(&Type::Method, 2.0f). Keyed by component and method, counted in
// scaled time; they survive deactivation of the object and die with the component.
#include <cstring>
#include <functional>

#include "engine/core/Object.h"

struct MethodKey {
    unsigned char bytes[16] = {};
    bool operator==(const MethodKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }

    template <class T>
    static MethodKey Of(void (T::*m)()) {
        static_assert(sizeof(m) <= sizeof(MethodKey::bytes));
        MethodKey k;
        std::memcpy(k.bytes, &m, sizeof(m));
        return k;
    }
};

class Scheduler {
public:
    static void Add(ObjectId owner, MethodKey key, std::function<void()> call, float delay, float repeatRate);
    // key == nullptr: every call of the owner.
    static void Cancel(ObjectId owner, const MethodKey* key);
    static bool IsInvoking(ObjectId owner, const MethodKey* key);
    static void RunDue();  // called by the frame loop after Update
    static void Clear();
    static size_t Count();
};
