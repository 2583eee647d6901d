/*
 * Owns the tween records and advances them once per frame. The list owns each record and sets the
 * step order, while the map serves handles and holds live tweens only. Ending a tween marks it
 * dead and unmaps it at once, but its memory stays until the walk is over, so callbacks may end or
 * create tweens while a record is in use.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenRecord.h"

namespace {
// Held by pointer so that records keep their address when a callback adds a tween and the vector
// grows.
std::vector<std::unique_ptr<TweenRecord>> gTweens;
std::unordered_map<uint32_t, TweenRecord*> gById;
// 0 is kept for the empty handle.
uint32_t gNextId = 1;
bool gUpdating = false;
// Frame times summed in floating point land a hair short of a duration.
constexpr double kSlack = 1e-6;

bool TargetGone(const TweenRecord& r) { return r.target && !Object::Resolve(r.target); }

// Only marks the record, which stays readable; Finish depends on that to take the callback
// afterwards.
void Drop(TweenRecord& r) {
    if (r.dead) return;
    r.dead = true;
    gById.erase(r.id);
}

// Yoyo runs forward with 0 loops done, backward with 1, forward with 2.
bool Forward(const TweenRecord& r) { return r.loopType != LoopType::Yoyo || r.loopsDone % 2 == 0; }

void ApplyProgress(TweenRecord& r, double p) {
    float e;
    if (p >= 1.0) {
        e = Forward(r) ? 1.0f : 0.0f;
    } else {
        float t = static_cast<float>(p);
        // A backward loop mirrors time, not the eased value: progress 0.25 evaluates the ease at
        // 0.75, retracing the same curve.
        e = r.ease(Forward(r) ? t : 1.0f - t);
    }
    if (r.apply) r.apply(e);
}

void StartIfNeeded(TweenRecord& r) {
    if (r.started) return;
    // Set before begin runs, so a getter that re-enters cannot start the tween twice.
    r.started = true;
    if (r.begin) r.apply = r.begin();
}

void Finish(TweenRecord& r) {
    Drop(r);
    // Moved out first: the callback may start tweens, even on the same target.
    auto done = std::move(r.onComplete);
    if (done) done();
}

void Step(TweenRecord& r, double dt) {
    if (r.delayLeft > 0.0) {
        r.delayLeft -= dt;
        if (r.delayLeft > kSlack) return;
        // Time left over from the delay goes into the motion: 0.010 left and a 0.016 step give
        // 0.006.
        dt = -r.delayLeft;
        r.delayLeft = 0.0;
    }
    StartIfNeeded(r);
    // begin may have called a getter that killed the tween or destroyed its target.
    if (r.dead || TargetGone(r)) return;
    r.elapsed += dt;
    double p = r.duration > 0.0f ? r.elapsed / r.duration : 1.0;
    // The tolerance is at most a microsecond of tween time, whatever the duration.
    if (p >= 1.0 - kSlack / std::max(1.0f, r.duration)) p = 1.0;
    ApplyProgress(r, p);
    if (r.dead || p < 1.0) return;
    ++r.loopsDone;
    if (r.loops < 0 || r.loopsDone < r.loops) {
        // The excess carries over: 0.512 elapsed of 0.5 starts the next loop at 0.012. The max
        // covers a loop that ended slightly short. At most one loop ends per step.
        r.elapsed = r.duration > 0.0f ? std::max(0.0, r.elapsed - r.duration) : 0.0;
        return;
    }
    Finish(r);
}

void Compact() {
    std::erase_if(gTweens, [](const std::unique_ptr<TweenRecord>& r) { return r->dead; });
}

class TweenSystem : public EngineSystem {
public:
    void AfterUpdate() override { Tweens::Update(Time::deltaTime, Time::unscaledDeltaTime); }
    void Reset() override { Tweens::Clear(); }
};
}  // namespace

void Tweens::Install() {
    static TweenSystem system;
    Engine::AddSystem(&system);
}

void Tweens::Update(float scaledDelta, float unscaledDelta) {
    // Tweens added by callbacks wait for the next frame.
    gUpdating = true;
    // Indices below n stay valid because nothing is erased until Compact, after the walk.
    size_t n = gTweens.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *gTweens[i];
        if (r.dead) continue;
        if (TargetGone(r)) {
            Drop(r);
            continue;
        }
        if (r.createdFrame == Time::frameCount) continue;
        float dt = r.unscaled ? unscaledDelta : scaledDelta;
        // A zero step still runs, so a zero-duration tween without delay finishes even while time
        // is stopped.
        Step(r, std::isfinite(dt) && dt > 0.0f ? dt : 0.0);
    }
    gUpdating = false;
    Compact();
}

int Tweens::ActiveCount() { return static_cast<int>(gById.size()); }

void Tweens::Clear() {
    if (gUpdating) {  // called from a callback: the walk still holds the records
        for (auto& r : gTweens) Drop(*r);
        return;
    }
    gTweens.clear();
    gById.clear();
}

TweenRecord* Tweens::Add(std::function<std::function<void(float)>()> begin, float duration, const Object* target) {
    Install();
    auto r = std::make_unique<TweenRecord>();
    r->id = gNextId++;
    // Skips 0 when the counter wraps.
    if (gNextId == 0) gNextId = 1;
    r->begin = std::move(begin);
    // An unusable duration becomes 0, which jumps to the end on the first step.
    r->duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    r->target = target ? target->id() : ObjectId{};
    r->ease = Eases::Function(Eases::defaultEase);
    r->createdFrame = Time::frameCount;
    TweenRecord* raw = r.get();
    gById[raw->id] = raw;
    gTweens.push_back(std::move(r));
    return raw;
}

TweenRecord* Tweens::Find(uint32_t id) {
    auto it = gById.find(id);
    return it == gById.end() ? nullptr : it->second;
}

int Tweens::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Copied first, since a completion callback might destroy the target.
    ObjectId id = target->id();
    int n = 0;
    // Index loop: completion callbacks may add tweens.
    for (size_t i = 0; i < gTweens.size(); ++i) {
        TweenRecord& r = *gTweens[i];
        if (r.dead || !(r.target == id)) continue;
        ++n;
        if (complete) {
            Complete(&r);
        } else {
            Drop(r);
        }
    }
    return n;
}

int Tweens::CountTarget(const Object* target) {
    if (!target) return 0;
    int n = 0;
    for (const auto& r : gTweens) n += !r->dead && r->target == target->id();
    return n;
}

void Tweens::Kill(TweenRecord* r) {
    if (r) Drop(*r);
}

void Tweens::Complete(TweenRecord* r) {
    if (!r || r->dead) return;
    if (TargetGone(*r)) return Drop(*r);
    // Needed even when jumping to the end, as apply does not exist before the start.
    StartIfNeeded(*r);
    // Endless tweens finish at the end value. A two-loop Yoyo gets loopsDone 1, a backward loop,
    // and so finishes at its start value.
    if (r->loops < 0)
        r->loopsDone = 0;
    else
        r->loopsDone = r->loops - 1;  // the end value of the last loop
    ApplyProgress(*r, 1.0);
    Finish(*r);
}
