// The animator's states and the keyframed curve.
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/Harness.h"

TEST(Animator, IntegerParametersPickTheStateAndADisabledAnimatorFreezesThePose) {
    Harness h;
    GameObject* figure = GameObject::Create("figure");
    GameObject* leg = GameObject::Create("leg", figure->transform);
    GameObject::Create("otherLeg", figure->transform);
    auto* anim = figure->AddComponent<Animator>();
    // Order matters here: the first state whose integer parameter equals its value is the current
    // one, and "stand" comes last, for when neither of the others matches.
    anim->states = {{"caught", "val", 1, AnimClip::Wave, 1},
                    {"walk", "param", 1, AnimClip::Walk, 1},
                    {"stand", "", 0, AnimClip::Stand, 1}};
    EXPECT_EQ(anim->currentStateName(), "stand");
    EXPECT_EQ(anim->GetInteger("param"), 0);
    anim->SetInteger("param", 1);
    EXPECT_EQ(anim->currentStateName(), "walk");
    h.Step(10);
    // A copy of the rotation, to compare with after ten more steps with the animator disabled.
    Quaternion pose = leg->transform->localRotation;
    EXPECT_GT(Quaternion::Angle(pose, Quaternion::identity()), 1.0f);  // the leg swings
    anim->SetEnabled(false);
    h.Step(10);
    EXPECT_EQ(leg->transform->localRotation, pose);
    anim->SetEnabled(true);
    // "param" is still 1, so both "caught" and "walk" match now and the list order decides.
    anim->SetInteger("val", 1);  // earlier states win
    EXPECT_EQ(anim->currentStateName(), "caught");
}

TEST(AnimationCurve, StraightLinesBetweenKeysAndTheEndsHeld) {
    AnimationCurve c;
    // A curve without keys evaluates to 0.
    EXPECT_EQ(c.Evaluate(1), 0.0f);
    c.keys = {{0, 1}, {2, 3}, {3, 0}};
    struct Case {
        float t, want;
    };
    // At 2.5, halfway from 3 down to 0, the value is 1.5; times -1 and 9 lie outside the keys and
    // take the end values 1 and 0.
    for (Case k : {Case{-1, 1}, Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{2.5f, 1.5f}, Case{9, 0}}) {
        SCOPED_TRACE(k.t);
        EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.want);
    }
    EXPECT_EQ(c.lastKeyTime(), 3.0f);
}
