/*
 * Shows toasts under a clock of 0.1 s a frame and checks when they vanish, which one is visible
 * and what the history keeps. Game time is stopped, so only real time can end them.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Toast.h"
#include "tests/support/Harness.h"

namespace {

TEST(ToastTest, ShowsForItsDurationInRealTimeAndANewerOneReplacesIt) {
    Harness h(0.1f);
    Time::timeScale = 0;  // a paused game still clears its toast
    Toast::Show("No Ad Available,Check Your Internet.");
    EXPECT_TRUE(Toast::visible());
    EXPECT_EQ(Toast::text(), "No Ad Available,Check Your Internet.");
    EXPECT_TRUE(Log::Contains("Toast: No Ad Available,Check Your Internet."));
    h.Step(19);
    EXPECT_TRUE(Toast::visible());
    // The twentieth frame completes 2 s, the duration used when none is given.
    h.Step(1);
    EXPECT_FALSE(Toast::visible());
    EXPECT_EQ(Toast::text(), "");

    Toast::Show("first", 1);
    h.Step(5);
    Toast::Show("second", 1);
    EXPECT_EQ(Toast::text(), "second");
    // The second toast gets its own full second: ten frames from its Show, not the five the first
    // had left.
    h.Step(9);
    EXPECT_TRUE(Toast::visible());
    h.Step(1);
    EXPECT_FALSE(Toast::visible());
    EXPECT_EQ(Toast::History(), (std::vector<std::string>{"No Ad Available,Check Your Internet.", "first", "second"}));
}

}  // namespace
