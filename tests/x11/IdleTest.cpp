// Idle time from the X server's own count of user input.
#include <gtest/gtest.h>

#include <thread>

#include "platform/x11/X11Desktop.h"
#include "x11/XSession.h"

namespace kuzo::test {
namespace {

TEST(IdleTime, GrowsWhileIdleAndDropsOnInput) {
    XConnection x;
    X11Desktop desktop(x.c, x.screen);
    ASSERT_EQ(run({"xdotool", "mousemove", "10", "10"}), 0);
    double before = desktop.idleSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    double idle = desktop.idleSeconds();
    // At least the time slept has passed without input.
    EXPECT_GE(idle, before + 1.4);

    ASSERT_EQ(run({"xdotool", "mousemove", "200", "200"}), 0);
    double after = desktop.idleSeconds();
    EXPECT_LT(after, idle);
    EXPECT_GE(after, 0);
}

}  // namespace
}  // namespace kuzo::test
