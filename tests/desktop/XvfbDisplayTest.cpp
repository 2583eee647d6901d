#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>

#include "tests/support/XvfbDisplay.h"

// Window tests start at the same moment under a parallel ctest: servers started together each get
// a display of their own, and each server is gone when its object goes.
TEST(XvfbDisplay, ServersStartedTogetherGetTheirOwnDisplayAndEndWithTheirObject) {
    if (!XvfbDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    pid_t serverA = -1, serverB = -1;
    {
        XvfbDisplay a("320x200x24"), b("320x200x24");
        ASSERT_TRUE(a.ok()) << a.error;
        ASSERT_TRUE(b.ok()) << b.error;
        EXPECT_NE(a.name(), b.name());
        serverA = a.pid();
        serverB = b.pid();
        EXPECT_EQ(kill(serverA, 0), 0);
    }
    // Reaped by the destructor: no such process any more.
    for (pid_t server : {serverA, serverB}) {
        EXPECT_EQ(kill(server, 0), -1);
        EXPECT_EQ(errno, ESRCH);
    }
}
