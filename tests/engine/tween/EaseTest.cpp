/*
 * Checks the easing curves by their end points, hand-worked values, symmetry and range, then the
 * lookup of eases by name. The functions are pure, so the tests share no state apart from the
 * default ease, which the name test reads as the fallback for unknown names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/tween/Ease.h"

namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the enum values running from 0 without gaps and Count coming last; an ease added
    // before Count is then covered too.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto e = static_cast<Ease>(i);
        EaseFunction f = Eases::Function(e);
        // A bare power curve such as 2^(10t - 10) gives about 0.001 at 0, well outside this
        // tolerance, so such eases need exact ends.
        EXPECT_NEAR(f(0.0f), 0.0f, 1e-6f) << Eases::Name(e);
        EXPECT_NEAR(f(1.0f), 1.0f, 1e-6f) << Eases::Name(e);
        EXPECT_TRUE(std::isfinite(f(0.5f))) << Eases::Name(e);
        Ease back;
        ASSERT_TRUE(Eases::TryFromName(Eases::Name(e), back)) << Eases::Name(e);
        EXPECT_EQ(back, e);
    }
}

// The values can be worked by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and OutSine at a third
// is the sine of 30 degrees, 0.5.
TEST(EaseTest, KnownValues) {
    struct Case {
        EaseFunction f;
        float t, expect;
        const char* name;
    } cases[] = {
        {Eases::Linear, 0.3f, 0.3f, "Linear"},         {Eases::InQuad, 0.5f, 0.25f, "InQuad"},
        {Eases::OutQuad, 0.5f, 0.75f, "OutQuad"},      {Eases::InCubic, 0.5f, 0.125f, "InCubic"},
        {Eases::OutCubic, 0.5f, 0.875f, "OutCubic"},   {Eases::InQuart, 0.5f, 0.0625f, "InQuart"},
        {Eases::InQuint, 0.5f, 0.03125f, "InQuint"},   {Eases::OutSine, 1.0f / 3.0f, 0.5f, "OutSine"},
        {Eases::InExpo, 0.5f, 1.0f / 32.0f, "InExpo"}, {Eases::OutBounce, 0.5f, 0.765625f, "OutBounce"},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.f(c.t), c.expect, 1e-5f) << c.name;
    // The in-out curves are symmetric about the middle.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
        EXPECT_NEAR(Eases::Evaluate(e, 0.5f), 0.5f, 1e-5f) << Eases::Name(e);
}

TEST(EaseTest, BounceStaysInRangeWhileBackAndElasticOvershoot) {
    float maxBack = 0, minInBack = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        float b = Eases::OutBounce(t);
        EXPECT_GE(b, -1e-6f) << t;
        EXPECT_LE(b, 1.0f + 1e-6f) << t;
        maxBack = std::max(maxBack, Eases::OutBack(t));
        minInBack = std::min(minInBack, Eases::InBack(t));
    }
    EXPECT_GT(maxBack, 1.05f);
    EXPECT_LT(minInBack, -0.05f);
    EXPECT_GT(Eases::OutElastic(0.1f), 1.0f);
    // Progress outside 0..1 is clamped by Evaluate.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InQuad, 2.0f), 1.0f);
    // Unclamped, InQuad would square its input and give 4 for 2 and 1 for -1.
    EXPECT_FLOAT_EQ(Eases::Evaluate(Ease::InQuad, -1.0f), 0.0f);
}

TEST(EaseTest, NamesFromSceneFiles) {
    Log::StartCapture();
    struct Case {
        const char* name;
        Ease e;
    } cases[] = {{"OutBack", Ease::OutBack},      {"outBack", Ease::OutBack},
                 {"Ease.OutBack", Ease::OutBack}, {"ease_in_out_sine", Ease::InOutSine},
                 {"linear", Ease::Linear},        {"InOutBounce", Ease::InOutBounce}};
    for (const Case& c : cases) EXPECT_EQ(Eases::FromName(c.name), c.e) << c.name;
    EXPECT_EQ(Log::Count("unknown ease"), 0);

    EXPECT_EQ(Eases::FromName("Wobbly"), Eases::defaultEase);
    // The message names OutQuad, so this holds only while the default ease is unchanged.
    EXPECT_TRUE(Log::Contains("Tween: unknown ease \"Wobbly\", using OutQuad"));
    Ease e;
    EXPECT_FALSE(Eases::TryFromName("", e));
    Log::StopCapture();
}

}  // namespace
