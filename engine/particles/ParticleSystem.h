#pragma once
// A particle effect drawn as camera-facing billboards: boost flames, smoke, dust, sparks. While
// playing it emits `rateOverTime` particles a second (and `burstCount` at once on Play); each lives
// `startLifetime` seconds, leaves at `startSpeed` within `spreadAngle` of the object's up axis from
// a sphere of `shapeRadius`, falls with `gravity`, and fades from the start to the end colour and
// size. Particles live in world space, so a moving emitter leaves a trail. Runs on scaled time.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ParticleSystem : public Component {
public:
    struct Particle {
        Vector3 position, velocity;
        float age = 0, lifetime = 1;
    };

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;  // a non-looping system stops emitting after this long
    float rateOverTime = 10.0f;
    int burstCount = 0;
    int maxParticles = 200;
    float startLifetime = 1.5f;
    float startSpeed = 3.0f;
    float spreadAngle = 25.0f;  // degrees around the object's up axis
    float shapeRadius = 0.2f;
    float startSize = 0.6f, endSize = 1.5f;
    Color startColor{1, 1, 1, 0.8f}, endColor{1, 1, 1, 0};
    Vector3 gravity{0, 0, 0};
    bool emissive = false;  // flames glow; smoke is lit

    ParticleSystem();
    ~ParticleSystem() override;
    // Every live particle system, for the renderer.
    static const std::vector<ParticleSystem*>& all();

    void OnEnable() override;
    void Update() override;

    void Play();
    void Stop();  // stops emitting; live particles fade out
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

private:
    float NextRandom();
    bool playing_ = false;
    float elapsed_ = 0, toEmit_ = 0;
    uint32_t seed_ = 0x9E3779B9u;
    std::vector<Particle> particles_;
};
