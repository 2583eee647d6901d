/*
 * Checks the timed control script from its text to its effect on the input. Parse turns each line
 * into an action or an error that names the line, and Load puts checks on the file in front of
 * that. RunDue, called after every frame, carries out what has come due by the real clock, so a
 * script can still act while the game is paused.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/play/ControlScript.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "tests/support/Harness.h"

TEST(ControlScript, ParsesEveryAction) {
    ControlScript s;
    std::string error;
    ASSERT_TRUE(
        s.Parse("# warm up\n"
                "0.5 throttle 20\n"
                "1 brake down   # hold it\n"
                "1.5 brake up\n"
                "2 left\n2 right\n3 horn\n3 camera\n"
                "\n"
                "4 key W down\n4.5 key Space up\n"
                "5 click hud/pause\n",
                "s.txt", error))
        << error;
    ASSERT_EQ(s.actions().size(), 10u);
    EXPECT_FLOAT_EQ(s.actions()[0].value, 20.0f);
    EXPECT_EQ(s.actions()[1].argument, "down");
    EXPECT_EQ(s.actions()[9].argument, "hud/pause");
    EXPECT_EQ(s.actions()[9].line, 12);
}

TEST(ControlScript, ABadLineIsAnErrorNamingItsLine) {
    struct Case {
        const char* text;
        const char* expect;
    };
    // NaN compares false with everything, so an ordering check alone would accept 1, nan, 5; it
    // has to be refused as a time. 1e39 is finite as text but exceeds the largest float, about
    // 3.4e38.
    for (Case c :
         {Case{"1 throttle\n", "s.txt:1: throttle takes a number"},
          Case{"1 left\nx right\n", "s.txt:2: expected a time"},
          Case{"1 brake sideways\n", "s.txt:1: brake takes down or up"},
          Case{"\n\n3 fly\n", "s.txt:3: unknown action \"fly\""}, Case{"1 key Nope down\n", "s.txt:1: unknown key"},
          Case{"1 key W sideways\n", "s.txt:1: key takes a name and down or up"},
          Case{"2 horn\n1 horn\n", "s.txt:2: times must not go backwards"},
          Case{"1 click\n", "s.txt:1: click takes an object path"}, Case{"-1 horn\n", "s.txt:1: expected a time"},
          Case{"1 horn\nnan horn\n5 horn\n", "s.txt:2: expected a time"},
          Case{"inf horn\n", "s.txt:1: expected a time"}, Case{"-inf horn\n", "s.txt:1: expected a time"},
          Case{"1e39 horn\n", "s.txt:1: expected a time"}, Case{"1 throttle nan\n", "s.txt:1: throttle takes a number"},
          Case{"1 throttle inf\n", "s.txt:1: throttle takes a number"}}) {
        ControlScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, "s.txt", error)) << c.text;
        // Only the start of the message is fixed, so more detail may follow it.
        EXPECT_EQ(error.rfind(c.expect, 0), 0u) << error;
    }
}

// The script's clock is real time: actions come due while the game is frozen at time scale 0.
TEST(ControlScript, CountsRealTimeWhileTheGameIsFrozen) {
    Harness h;
    Input::Install();
    ControlScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("0.5 key Space down\n1 key Space up\n", "s.txt", error)) << error;
    Time::timeScale = 0.0f;
    auto stepUntil = [&](float seconds) {
        // The small margin keeps rounding in the summed frame times from costing an extra frame.
        while (Time::unscaledTime < seconds - 1e-4f) {
            h.Step();
            s.RunDue();
        }
    };
    // Stops short of the 0.5 s action, so the key must still be up; the next stop, 0.55 s, lies
    // just past it.
    stepUntil(0.45f);
    h.Step();  // the key reaches the input snapshot a frame after it is set
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    stepUntil(0.55f);
    h.Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    stepUntil(1.05f);
    EXPECT_TRUE(s.finished());
    // Game time has not moved at all, so both actions came due by unscaled time.
    EXPECT_EQ(Time::time, 0.0f);
    // The time scale is global and would freeze the tests that follow.
    Time::timeScale = 1.0f;
}

TEST(ControlScript, OnlyARegularFileOfAtMostAMebibyteIsRead) {
    Harness h;
    std::string big = h.dataDir + "/big.txt";
    {
        // The inner block closes the stream, so the whole file is on disk before Load looks at it.
        // Each line has 19 bytes, and 70000 of them make 1330000, above the limit of 1048576.
        std::ofstream out(big);
        for (int i = 0; i < 70000; ++i) out << "1 horn   # padding\n";
    }
    std::string small = h.dataDir + "/small.txt";
    std::ofstream(small) << "1 horn\n";
    struct Case {
        std::string path;
        const char* expect;
    };
    // /dev/zero has no end, so a loader that simply read until the end would not return.
    for (const Case& c :
         {Case{h.dataDir, "not a regular file"}, Case{"/dev/zero", "not a regular file"},
          Case{big, "larger than 1048576 bytes"}, Case{h.dataDir + "/none.txt", "cannot read the script"}}) {
        ControlScript s;
        std::string error;
        EXPECT_FALSE(s.Load(c.path, error)) << c.path;
        EXPECT_EQ(error.rfind(c.path + ": " + c.expect, 0), 0u) << error;
    }
    ControlScript s;
    std::string error;
    EXPECT_TRUE(s.Load(small, error)) << error;
    EXPECT_EQ(s.actions().size(), 1u);
}
