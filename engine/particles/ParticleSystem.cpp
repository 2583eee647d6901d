/*
 * Simulates particles on the CPU. Play restarts the emission clock and fires the burst through
 * Emit; Update then ages, moves and removes particles before it emits the new ones. Each system
 * joins a shared list on construction and leaves it on destruction. That list has no lock, so
 * creating or destroying systems must not overlap with reading it.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {
std::vector<ParticleSystem*>& Registry() {
    static std::vector<ParticleSystem*> all;
    return all;
}
}  // namespace

ParticleSystem::ParticleSystem() { Registry().push_back(this); }

ParticleSystem::~ParticleSystem() {
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<ParticleSystem*>& ParticleSystem::all() { return Registry(); }

float ParticleSystem::NextRandom() {
    // xorshift: the same effect every run, so screenshots and tests repeat.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The low 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// As engines do, a system that plays on awake plays again each time its object is shown (a
// checkpoint's sparks burst at every checkpoint).
void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    toEmit_ = 0;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const Vector3 origin = transform->position();
    const Quaternion rot = transform->rotation();
    const float spread = spreadAngle * Mathf::Deg2Rad;
    // At maxParticles the rest of the request is dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float yaw = NextRandom() * 2.0f * Mathf::PI;
        float tilt = NextRandom() * spread;
        Vector3 dir{std::sin(tilt) * std::cos(yaw), std::cos(tilt), std::sin(tilt) * std::sin(yaw)};
        Vector3 offset{NextRandom() - 0.5f, NextRandom() - 0.5f, NextRandom() - 0.5f};
        Particle p;
        p.position = origin + rot * (offset * (2.0f * shapeRadius));
        // The speed factor runs from 0.7 to 1.3, so a startSpeed of 3 gives 2.1 to 3.9.
        p.velocity = rot * dir * (startSpeed * (0.7f + 0.6f * NextRandom()));
        p.lifetime = std::max(0.05f, startLifetime * (0.75f + 0.5f * NextRandom()));
        particles_.push_back(p);
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    particles_.erase(
        std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
        particles_.end());
    // Placed after the ageing above, so particles already out keep moving and expire once emission
    // has stopped.
    if (!playing_) return;
    elapsed_ += dt;
    if (!looping && elapsed_ >= duration) {
        playing_ = false;
        return;
    }
    toEmit_ += rateOverTime * dt;
    int n = static_cast<int>(toEmit_);
    // The fraction carries over to later frames. At rate 10 and 0.016 s a frame adds 0.16, so the
    // first particle comes on the seventh frame (1.12) and 0.12 remains.
    toEmit_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
}
