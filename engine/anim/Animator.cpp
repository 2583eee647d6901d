/*
 * Picks a state from integer parameters every frame and swings the object's direct children to
 * match. Update finds the state, restarts the clip clock when it changed, advances the clock and
 * passes the state to Pose, which writes rotations relative to the stored rest ones.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Animator::SetInteger(const std::string& name, int value) {
    // Updating in place keeps one entry per name, which the getter's first-match search relies on.
    for (auto& [k, v] : params_)
        if (k == name) {
            v = value;
            return;
        }
    params_.emplace_back(name, value);
}

int Animator::GetInteger(const std::string& name) const {
    for (const auto& [k, v] : params_)
        if (k == name) return v;
    return 0;
}

int Animator::currentState() const {
    if (states.empty()) return -1;
    // Conditional states are tried before unconditional ones, so a default listed first does not
    // hide the rest. An unset parameter reads 0 and therefore matches a state whose value is 0.
    for (size_t i = 0; i < states.size(); ++i)
        if (!states[i].param.empty() && GetInteger(states[i].param) == states[i].value) return static_cast<int>(i);
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].param.empty()) return static_cast<int>(i);
    return 0;
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference stays valid when there are no states.
    static const std::string none;
    int s = currentState();
    return s < 0 ? none : states[s].name;
}

void Animator::Update() {
    int s = currentState();
    if (s < 0) return;
    if (s != last_) {
        last_ = s;
        time_ = 0;
    }
    time_ += Time::deltaTime * states[s].speed;
    Pose(states[s]);
}

void Animator::Pose(const AnimatorState& s) {
    // Captured once, before the first rotation is written; a later capture would take a swung pose
    // for the rest pose.
    if (rest_.empty())
        for (Transform* c : transform->children()) rest_.emplace_back(c, c->localRotation);
    const float t = time_;
    for (size_t i = 0; i < rest_.size(); ++i) {
        auto [child, rest] = rest_[i];
        float swing = 0;
        Vector3 axis = Vector3::right();
        // Children 0 and 1 are the legs (opposite phases), 2 and 3 the arms.
        float phase = (i % 2 == 0) ? 0.0f : Mathf::PI;
        switch (s.clip) {
            case AnimClip::Stand:
                swing = 0;
                break;
            case AnimClip::Walk:
                swing = i < 4 ? 28.0f * std::sin(t * 6.0f + phase) : 0.0f;
                break;
            case AnimClip::Run:
                swing = i < 4 ? 45.0f * std::sin(t * 11.0f + phase) : 0.0f;
                break;
            case AnimClip::Wave:
                swing = i == 3 ? -120.0f + 25.0f * std::sin(t * 8.0f) : 0.0f;
                axis = Vector3::forward();
                break;
            case AnimClip::Spin:
                // One turn per second at speed 1: t = 1.25 gives 450, wrapped to 90 degrees.
                swing = std::fmod(t * 360.0f, 360.0f);
                axis = Vector3::up();
                break;
        }
        // Starting from rest rather than the current rotation stops swings from accumulating, and
        // a swing of 0 returns a child to rest after a state change.
        child->localRotation = rest * Quaternion::AngleAxis(swing, axis);
    }
}
