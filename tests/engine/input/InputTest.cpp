/*
 * Feeds raw key, button, axis and pointer reports into Input and checks what a game would read on
 * each frame. Reports go in through the setters and are only queued; Harness::Step runs a frame
 * that turns them into the held, down and up states and the axis values the getters return. A
 * check therefore has to follow a Step, and a report made after it belongs to the next frame.
 * Input is static and shared, so each test that uses it starts by building its own Harness. The
 * last test needs no frames and checks the mapping between key names and codes in both directions.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "tests/support/Harness.h"

namespace {

// The three answers for one key or button, read together so that a test can compare them as one
// state.
struct Frame {
    bool held, down, up;
};

Frame Key(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }
Frame Button(int b) { return {Input::GetMouseButton(b), Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b)}; }

// The label says which moment of the press failed, since one test calls this several times for the
// same key.
void ExpectFrame(Frame f, bool held, bool down, bool up, const char* when) {
    EXPECT_EQ(f.held, held) << when;
    EXPECT_EQ(f.down, down) << when;
    EXPECT_EQ(f.up, up) << when;
}

TEST(InputTest, DownAndUpLastExactlyOneFrame) {
    Harness h;
    Input::SetKey(KeyCode::W, true);
    // The report is already in, but no frame has taken it, so all three answers are still false.
    ExpectFrame(Key(KeyCode::W), false, false, false, "before the frame");
    h.Step();
    ExpectFrame(Key(KeyCode::W), true, true, false, "first frame");
    h.Step();
    ExpectFrame(Key(KeyCode::W), true, false, false, "held");
    Input::SetKey(KeyCode::W, true);  // a repeated report is not a new press
    h.Step();
    ExpectFrame(Key(KeyCode::W), true, false, false, "repeat");
    Input::SetKey(KeyCode::W, false);
    h.Step();
    ExpectFrame(Key(KeyCode::W), false, false, true, "released");
    h.Step();
    ExpectFrame(Key(KeyCode::W), false, false, false, "after");
    EXPECT_FALSE(Input::GetKey(KeyCode::S));

    Input::SetMouseButton(0, true);
    h.Step();
    ExpectFrame(Button(0), true, true, false, "button down");
    Input::SetMouseButton(0, false);
    h.Step();
    ExpectFrame(Button(0), false, false, true, "button up");
    // Button numbers outside the supported range, negative ones included, read as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButtonDown(-1));
}

TEST(InputTest, ATapBetweenTwoFramesIsNotLost) {
    Harness h;
    Input::SetKey(KeyCode::Space, true);
    // Both reports arrive before a single frame. Keeping just the latest state would show no press
    // at all, so the release is held back: the first frame shows held and down, the second shows
    // up.
    Input::SetKey(KeyCode::Space, false);
    h.Step();
    ExpectFrame(Key(KeyCode::Space), true, true, false, "tap shows as a press");
    h.Step();
    ExpectFrame(Key(KeyCode::Space), false, false, true, "then as a release");
    h.Step();
    ExpectFrame(Key(KeyCode::Space), false, false, false, "then nothing");
}

TEST(InputTest, AxesAreTheDeltasOfOneFrame) {
    Harness h;
    Input::AddAxisDelta("Mouse X", 3);
    Input::AddAxisDelta("Mouse X", 2);
    Input::AddAxisDelta("Mouse ScrollWheel", -0.1f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0);  // not before the frame takes them
    h.Step();
    // Deltas reported between two frames add up, here 3 + 2 = 5, and the next frame starts again
    // from zero.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.1f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0);
    h.Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);

    Input::SetKey(KeyCode::D, true);
    Input::SetKey(KeyCode::UpArrow, true);
    Input::SetKey(KeyCode::DownArrow, true);
    h.Step();
    // D alone drives Horizontal to 1, while the up and down arrows cancel each other to 0 on
    // Vertical.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0);

    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    // Asking twice for an unknown axis returns 0 both times but logs once, so a script that polls
    // it each frame doesn't flood the log.
    EXPECT_EQ(Log::Count("Input: unknown axis \"Jump\""), 1);
}

TEST(InputTest, PointerPositionAndReleasingEverything) {
    Harness h;
    Input::SetMousePosition({640, 100});
    Input::SetKey(KeyCode::LeftShift, true);
    Input::SetMouseButton(1, true);
    h.Step();
    EXPECT_EQ(Input::mousePosition(), (Vector3{640, 100, 0}));
    EXPECT_TRUE(Input::anyKey());
    EXPECT_TRUE(Input::anyKeyDown());

    Input::ReleaseAll();  // the window lost focus
    h.Step();
    // ReleaseAll goes through the normal release path: the next frame reports up for whatever was
    // held, so code waiting for a release still gets one.
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::anyKey());

    Input::SetKey(KeyCode::A, true);
    // Reset differs from ReleaseAll in that it throws away the queued press and also puts the
    // pointer back at the origin.
    Engine::Reset();
    h.Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_EQ(Input::mousePosition(), (Vector3{0, 0, 0}));
}

TEST(InputTest, KeyNamesAsScriptsWriteThem) {
    struct Case {
        const char* name;
        KeyCode key;
    } cases[] = {
        {"W", KeyCode::W},
        {"w", KeyCode::W},
        {"Space", KeyCode::Space},
        {"space", KeyCode::Space},
        {"left shift", KeyCode::LeftShift},
        {"UpArrow", KeyCode::UpArrow},
        {"up", KeyCode::UpArrow},
        {"1", KeyCode::Alpha1},
        {"Alpha1", KeyCode::Alpha1},
        {"F12", KeyCode::F12},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"", KeyCode::None},
        {"Banana", KeyCode::None},
    };
    // The lookup ignores case and takes more than one spelling for a key, such as "up" and
    // "UpArrow". An empty or unknown name gives None, not an error.
    for (const Case& c : cases) EXPECT_EQ(KeyCodeFromName(c.name), c.key) << c.name;
    for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
        auto k = static_cast<KeyCode>(i);
        // Each key's own name must lead back to that same key. Two keys sharing a name would fail
        // here, because the name can lead to only one of them.
        EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
    }
}

}  // namespace
