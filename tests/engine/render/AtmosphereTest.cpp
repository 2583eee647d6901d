// A level's time of day holds while it is active and gives the scene's look back when it goes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/RenderSettings.h"
#include "tests/support/Harness.h"

TEST(Atmosphere, HoldsTheLookWhileActiveAndGivesItBack) {
    Harness h;
    RenderSettings::Reset();
    RenderSettings::fogEndDistance = 700;
    GameObject* level = GameObject::Create("level");
    level->SetActive(false);
    auto* night = level->AddComponent<Atmosphere>();
    night->skyTopColor = Color::black();
    night->fogEndDistance = 200;
    night->ambientIntensity = 0.1f;

    level->SetActive(true);
    h.Step();
    EXPECT_EQ(RenderSettings::skyTopColor, Color::black());
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 200);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.1f);

    level->SetActive(false);
    EXPECT_FLOAT_EQ(RenderSettings::fogEndDistance, 700);
    EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity, 0.4f);
    RenderSettings::Reset();
}
