#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "tests/support/Harness.h"

TEST(ParticleSystem, EmitsWhilePlayingEachParticleLivesItsLifetimeAndStopLetsThemFade) {
    Harness h(0.1f);
    GameObject* go = GameObject::Create("smoke");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->rateOverTime = 10;
    ps->startLifetime = 1;
    ps->burstCount = 5;
    ps->startSpeed = 2;
    ps->spreadAngle = 0;
    ps->shapeRadius = 0;
    go->SetActive(true);  // plays on awake: the burst at once
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 5);
    h.Step(5);
    EXPECT_GT(ps->particleCount(), 5);
    for (const auto& p : ps->particles()) {
        if (p.age > 0) {
            EXPECT_GT(p.position.y, 0.0f);  // up the object's axis
        }
    }
    ps->Stop();
    EXPECT_TRUE(ps->IsAlive());
    h.Step(20);  // 2 s: the longest life is 1.25 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    ps->maxParticles = 3;
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 3);
    ps->Clear();
    // A system that does not loop stops emitting after its duration.
    ps->looping = false;
    ps->duration = 0.5f;
    ps->burstCount = 0;
    ps->Play();
    h.Step(6);
    EXPECT_FALSE(ps->isPlaying());
}
