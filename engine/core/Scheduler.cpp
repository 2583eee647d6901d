/*
 * Holds delayed and repeating calls in one flat list and fires the due ones against the scaled
 * double clock. Add appends, Cancel only marks, and RunDue runs what is due before it erases
 * marked entries and those whose owner no longer resolves. A running call may add or cancel
 * others, so RunDue works from a list of sequence numbers and looks each entry up again.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"

namespace {
struct Call {
    ObjectId owner;
    MethodKey key;
    std::function<void()> fn;
    double due;
    float rate;  // < 0: once
    uint64_t seq;
    bool cancelled = false;
};
std::vector<Call> gCalls;
uint64_t gSeq = 0;

bool Matches(const Call& c, ObjectId owner, const MethodKey* key) {
    return c.owner == owner && (!key || c.key == *key);
}
}  // namespace

void Scheduler::Add(ObjectId owner, MethodKey key, std::function<void()> call, float delay, float repeatRate) {
    gCalls.push_back({owner, key, std::move(call), Time::timeAsDouble + std::max(0.0f, delay), repeatRate, gSeq++});
}

void Scheduler::Cancel(ObjectId owner, const MethodKey* key) {
    for (auto& c : gCalls)
        if (Matches(c, owner, key)) c.cancelled = true;
}

bool Scheduler::IsInvoking(ObjectId owner, const MethodKey* key) {
    return std::any_of(gCalls.begin(), gCalls.end(),
                       [&](const Call& c) { return !c.cancelled && Matches(c, owner, key); });
}

void Scheduler::RunDue() {
    // The small slack lets a call run this frame when rounding puts its due time just past the
    // clock.
    double now = Time::timeAsDouble + 1e-6;
    // Due calls in time order; each runs at most once per frame even when it repeats faster.
    std::vector<std::pair<double, uint64_t>> order;
    for (const auto& c : gCalls)
        if (!c.cancelled && c.due <= now) order.push_back({c.due, c.seq});
    std::sort(order.begin(), order.end());
    for (const auto& [t, seq] : order) {
        auto it = std::find_if(gCalls.begin(), gCalls.end(), [seq = seq](const Call& c) { return c.seq == seq; });
        if (it == gCalls.end() || it->cancelled) continue;
        if (!Object::Resolve(it->owner)) {
            it->cancelled = true;
            continue;
        }
        // Copied because fn may call Add, which can reallocate gCalls and destroy the stored
        // function mid-call. For the same reason the entry is updated before fn runs.
        auto fn = it->fn;
        if (it->rate < 0) {
            it->cancelled = true;
        } else {
            // Counts from the due time, not from now, so lateness doesn't add up: due 1.0, rate
            // 0.5, run at 1.02, next due 1.5.
            it->due += std::max(it->rate, 1e-4f);
        }
        fn();
    }
    std::erase_if(gCalls, [](const Call& c) { return c.cancelled || !Object::Resolve(c.owner); });
}

void Scheduler::Clear() { gCalls.clear(); }

size_t Scheduler::Count() {
    return std::count_if(gCalls.begin(), gCalls.end(),
                         [](const Call& c) { return !c.cancelled && Object::Resolve(c.owner); });
}
