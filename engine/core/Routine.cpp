/*
 * Runs coroutines from one table, gEntries. Start runs a routine to its first co_await, whose
 * await_suspend stores a RoutineWait in the promise; later ResumeDue tests that wait with Ready
 * and resumes the routine when it is due. While gResuming is set, stopped or finished entries are
 * only marked dead, because a coroutine frame must not be destroyed while it runs. The outermost
 * Start or ResumeDue then destroys the frames and erases the entries.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
struct Entry {
    uint32_t id;
    ObjectId owner;
    bool detached;
    Routine::Handle handle;
    bool dead = false;
};
std::vector<Entry> gEntries;
// Starts at 1 because a Coroutine with id 0 means no routine.
uint32_t gNextId = 1;
bool gResuming = false;

Entry* Find(uint32_t id) {
    for (auto& e : gEntries)
        if (e.id == id && !e.dead) return &e;
    return nullptr;
}

void Kill(Entry& e) {
    if (e.dead) return;
    e.dead = true;
    if (!gResuming) {
        e.handle.destroy();
        std::erase_if(gEntries, [&](const Entry& x) { return x.id == e.id; });
    }
}

bool Ready(const RoutineWait& w, bool endOfFrame) {
    if (w.kind == RoutineWait::EndOfFrame) return endOfFrame;
    if (endOfFrame) return false;
    // A wait set this frame cannot end in the same frame, so even WaitForSeconds{0} yields once.
    // End-of-frame waits are decided above and may end in the frame they began.
    if (Time::frameCount <= w.suspendedFrame) return false;
    switch (w.kind) {
        case RoutineWait::None:
            return true;
        case RoutineWait::Frames:
            return Time::frameCount >= w.targetFrame;
        case RoutineWait::Scaled:
            // The small slack absorbs rounding in the summed clock, which could otherwise cost one
            // more frame.
            return Time::timeAsDouble >= w.until - 1e-6;
        case RoutineWait::Real:
            return Time::unscaledTimeAsDouble >= w.until - 1e-6;
        case RoutineWait::Until:
            // An empty predicate is never ready, so such a routine waits until it is stopped.
            return w.predicate && w.predicate();
        case RoutineWait::Child:
            // A child that was stopped counts like one that finished, so the parent goes on either
            // way.
            return !Routines::IsRunning(w.child);
        default:
            return false;
    }
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("A routine threw an exception; the game cannot continue");
    std::abort();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

// Frees a routine that was never started; after Release the handle is empty and the table owns the
// frame.
Routine::~Routine() {
    if (h_) h_.destroy();
}

void RoutineAwait::Set(Routine::Handle h, RoutineWait w) {
    w.suspendedFrame = Time::frameCount;
    h.promise().wait = std::move(w);
}

static ObjectId OwnerOf(Routine::Handle h) {
    for (auto& e : gEntries)
        if (e.handle == h) return e.owner;
    return {};
}

// Start runs the child up to its first wait before the parent's wait is stored. If the child
// finishes at once, the parent still resumes only in a later frame, because Set stamps the current
// one.
void Routine::await_suspend(Handle parent) {
    Coroutine child = Routines::Start(std::move(*this), OwnerOf(parent));
    RoutineWait w;
    w.kind = RoutineWait::Child;
    w.child = child.id;
    RoutineAwait::Set(parent, std::move(w));
}

bool Coroutine::await_ready() const noexcept { return !Routines::IsRunning(id); }

void Coroutine::await_suspend(Routine::Handle h) const {
    RoutineWait w;
    w.kind = RoutineWait::Child;
    w.child = id;
    RoutineAwait::Set(h, std::move(w));
}

namespace {
void Suspend(Routine::Handle h, RoutineWait::Kind kind, double until = 0, int targetFrame = 0,
             std::function<bool()> predicate = {}) {
    RoutineWait w;
    w.kind = kind;
    w.until = until;
    w.targetFrame = targetFrame;
    w.predicate = std::move(predicate);
    RoutineAwait::Set(h, std::move(w));
}
}  // namespace

void WaitForFrames::await_suspend(Routine::Handle h) const {
    // Zero or negative counts wait one frame; at frame 100, a count of 3 gives target frame 103.
    Suspend(h, RoutineWait::Frames, 0, Time::frameCount + std::max(1, frames));
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Scaled, Time::timeAsDouble + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Real, Time::unscaledTimeAsDouble + seconds);
}
void WaitForMilliseconds::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Real, Time::unscaledTimeAsDouble + milliseconds / 1000.0);
}
void WaitUntil::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::Until, 0, 0, predicate); }
void WaitWhile::await_suspend(Routine::Handle h) const {
    Suspend(h, RoutineWait::Until, 0, 0, [p = predicate] { return !p(); });
}
void WaitForEndOfFrame::await_suspend(Routine::Handle h) const { Suspend(h, RoutineWait::EndOfFrame); }

Coroutine Routines::Start(Routine routine, ObjectId owner) {
    // Takes the frame out of the parameter, whose destructor would otherwise destroy it on return.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t id = gNextId++;
    gEntries.push_back({id, owner, !owner, h});
    // Run to the first wait now, as the caller expects.
    bool wasResuming = gResuming;
    // The old value is restored afterwards, so a Start nested inside a running routine leaves the
    // clean-up to the outer call.
    gResuming = true;
    h.resume();
    gResuming = wasResuming;
    // Looked up again by id, as the resumed routine may have grown gEntries or stopped itself.
    Entry* e = Find(id);
    if (h.done() || !e) {
        if (e) e->dead = true;
        if (!gResuming) {
            std::erase_if(gEntries, [](const Entry& x) {
                if (x.dead) x.handle.destroy();
                return x.dead;
            });
        }
        return {id};
    }
    return {id};
}

void Routines::Stop(Coroutine c) {
    if (Entry* e = Find(c.id)) Kill(*e);
}

void Routines::StopAll(ObjectId owner) {
    // Detached routines have an empty owner, so this keeps them from being stopped as a group.
    if (!owner) return;
    if (gResuming) {
        for (auto& e : gEntries)
            if (e.owner == owner) e.dead = true;
        return;
    }
    std::erase_if(gEntries, [&](const Entry& e) {
        if (e.owner != owner) return false;
        e.handle.destroy();
        return true;
    });
}

bool Routines::IsRunning(uint32_t id) { return Find(id) != nullptr; }

size_t Routines::Count() {
    return std::count_if(gEntries.begin(), gEntries.end(), [](const Entry& e) { return !e.dead; });
}

void Routines::ResumeDue(bool endOfFrame) {
    bool wasResuming = gResuming;
    gResuming = true;
    // Entries added during the pass lie beyond n; Start has already run them to their first wait.
    size_t n = gEntries.size();
    for (size_t i = 0; i < n && i < gEntries.size(); ++i) {
        Entry& e = gEntries[i];
        if (e.dead) continue;
        if (!e.detached && !Object::Resolve(e.owner)) {
            e.dead = true;
            continue;
        }
        if (!Ready(e.handle.promise().wait, endOfFrame)) continue;
        uint32_t id = e.id;
        Routine::Handle h = e.handle;
        // Reset before resuming, so the next co_await writes into a fresh wait and the old
        // predicate is released.
        h.promise().wait = {};
        h.resume();  // may start routines and grow gEntries: do not use e after this
        if (h.done())
            if (Entry* again = Find(id)) again->dead = true;
    }
    gResuming = wasResuming;
    if (!gResuming) {
        std::erase_if(gEntries, [](const Entry& x) {
            if (x.dead) x.handle.destroy();
            return x.dead;
        });
    }
}

// Destroys frames at once without marking them dead, so call it only when no routine is running.
void Routines::Clear() {
    for (auto& e : gEntries) e.handle.destroy();
    gEntries.clear();
}
