// The frame clock, fixed steps and delayed calls by method.
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "tests/engine/core/Probe.h"

namespace {

using TimeTest = CoreTest;

TEST_F(TimeTest, ScaledTimeFollowsTimeScaleAndUnscaledIgnoresIt) {
    struct Case {
        float frame, scale;
    } cases[] = {{0.1f, 1.0f}, {0.1f, 0.5f}, {0.05f, 2.0f}, {0.1f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
        // Each case gets its own Harness with its own frame length, and the totals below count
        // from zero.
        Harness fresh(c.frame);
        Time::timeScale = c.scale;
        fresh.Step(10);
        // With frames of 0.05 s at scale 2, deltaTime is 0.1; ten frames bring time to 1.0 but
        // unscaledTime only to 0.5.
        EXPECT_FLOAT_EQ(Time::deltaTime, c.frame * c.scale);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, c.frame);
        EXPECT_NEAR(Time::time, 10 * c.frame * c.scale, 1e-5);
        EXPECT_NEAR(Time::unscaledTime, 10 * c.frame, 1e-5);
        EXPECT_EQ(Time::frameCount, 10);
    }
}

TEST_F(TimeTest, FixedStepsOf20MillisecondsOfScaledTimeAndNoneWhilePaused) {
    struct Case {
        float frame, scale;
        // Each row covers one real second. Twenty frames of 0.05 s must give 50 steps, so a frame
        // averages 2.5 steps and has to carry the remainder over. Half speed leaves 0.5 s of
        // scaled time, or 25 steps.
        int frames, steps;
    } cases[] = {
        {0.02f, 1, 50, 50}, {1 / 60.0f, 1, 60, 50}, {0.05f, 1, 20, 50}, {0.02f, 0.5f, 50, 25}, {0.02f, 0, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
        Harness fresh(c.frame);
        auto* p = GameObject::Create("a")->AddComponent<Probe>();
        Time::timeScale = c.scale;
        fresh.Step(c.frames);
        // The match is exact, so rounding in the accumulated time may neither lose a step nor add
        // one.
        EXPECT_EQ(p->fixedUpdates, c.steps);
        // deltaTime reads the fixed step inside FixedUpdate.
        if (c.steps) {
            EXPECT_FLOAT_EQ(p->fixedDeltaSeen, 0.02f);
        }
    }
}

// Counts calls to two separate methods, so a test can tell which delayed call ran. aFrame keeps
// the frame of the latest A, or -1 before the first.
class Caller : public Component {
public:
    int a = 0, b = 0;
    int aFrame = -1;
    void A() {
        ++a;
        aFrame = Time::frameCount;
    }
    void B() { ++b; }
};

TEST_F(TimeTest, InvokeFiresOnTheFrameItsDelayIsReached) {
    // 1/60 s does not add up exactly in floating point; the call must not slip a frame.
    for (float frame : {1 / 60.0f, 1 / 30.0f, 0.02f, 0.1f}) {
        for (float delay : {0.5f, 2.0f, 10.0f}) {
            SCOPED_TRACE(testing::Message() << "frame " << frame << " delay " << delay);
            Harness fresh(frame);
            // Moves the clock off zero first, so a delay measured from the start of time instead
            // of from the Invoke call would fire too early.
            fresh.Step(7);
            auto* c = GameObject::Create("a")->AddComponent<Caller>();
            c->Invoke(&Caller::A, delay);
            EXPECT_TRUE(c->IsInvoking(&Caller::A));
            fresh.StepSeconds(delay);
            // A delay of 0.5 s at 1/60 s a frame is 30 frames, so A is due on frame 37. Rounding
            // is needed because the float quotient may fall just short of a whole number, and a
            // plain cast would then lose a frame.
            EXPECT_EQ(c->aFrame, 7 + static_cast<int>(std::lround(delay / frame)));
            EXPECT_FALSE(c->IsInvoking(&Caller::A));
        }
    }
}

TEST_F(TimeTest, InvokeRepeatingKeepsItsRateUntilCancelled) {
    h.frameTime = 0.1f;
    auto* c = GameObject::Create("a")->AddComponent<Caller>();
    c->InvokeRepeating(&Caller::A, 0.5f, 1.0f);  // 0.5, 1.5, 2.5 ...
    h.StepSeconds(3.0f);
    EXPECT_EQ(c->a, 3);
    c->CancelInvoke(&Caller::A);
    h.StepSeconds(3.0f);
    EXPECT_EQ(c->a, 3);
}

TEST_F(TimeTest, CancelInvokeByMethodLeavesTheOthers) {
    auto* c = GameObject::Create("a")->AddComponent<Caller>();
    auto* other = GameObject::Create("b")->AddComponent<Caller>();
    c->Invoke(&Caller::A, 1);
    c->InvokeRepeating(&Caller::B, 1, 1);
    other->Invoke(&Caller::A, 1);

    // A pending call is identified by component and method together: c's B and the other
    // component's A both stay.
    c->CancelInvoke(&Caller::A);
    EXPECT_FALSE(c->IsInvoking(&Caller::A));
    EXPECT_TRUE(c->IsInvoking(&Caller::B));
    EXPECT_TRUE(other->IsInvoking(&Caller::A));

    // Without an argument every pending call of this component goes, but no other component's.
    c->CancelInvoke();
    EXPECT_FALSE(c->IsInvoking());
    EXPECT_TRUE(other->IsInvoking());
    // Two seconds is past each one-second delay, so a total of zero for c means cancelled, not
    // merely still waiting.
    h.StepSeconds(2);
    EXPECT_EQ(c->a + c->b, 0);
    EXPECT_EQ(other->a, 1);
}

TEST_F(TimeTest, DelayedCallsStandStillWhileTimeScaleIsZero) {
    h.frameTime = 0.1f;
    auto* c = GameObject::Create("a")->AddComponent<Caller>();
    c->Invoke(&Caller::A, 0.5f);
    Time::timeScale = 0;
    // A hundred frames are ten unscaled seconds, twenty times the delay. The call then still needs
    // its full 0.5 s of scaled time.
    h.Step(100);
    EXPECT_EQ(c->a, 0);
    Time::timeScale = 1;
    h.StepSeconds(0.5f);
    EXPECT_EQ(c->a, 1);
}

TEST_F(TimeTest, DelayedCallsSurviveDeactivationAndDieWithTheComponent) {
    h.frameTime = 0.1f;
    auto* c = GameObject::Create("a")->AddComponent<Caller>();
    c->Invoke(&Caller::A, 0.5f);
    c->InvokeRepeating(&Caller::B, 0.5f, 0.5f);
    c->gameObject->SetActive(false);
    h.StepSeconds(1.0f);
    EXPECT_EQ(c->a, 1);
    // B is due at 0.5 s and 1.0 s, both while the object is inactive.
    EXPECT_EQ(c->b, 2);

    Destroy(c);
    // Destroy is queued, so a frame has to pass before the repeating call leaves the scheduler.
    h.Step();
    EXPECT_EQ(Scheduler::Count(), 0u);
    h.StepSeconds(1.0f);  // a dead call would run on freed memory
}

}  // namespace
