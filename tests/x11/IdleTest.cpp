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

TEST(FrameRead, AnswersAskedTogetherAreCurrentAndUnusedOnesAreDropped) {
    XConnection x;
    X11Desktop desktop(x.c, x.screen);
    ASSERT_EQ(run({"xdotool", "mousemove", "30", "40"}), 0);
    // A frame that never asked for its answers must not leave them to the next.
    desktop.beginFrame();
    ASSERT_EQ(run({"xdotool", "mousemove", "70", "90"}), 0);
    desktop.beginFrame();
    Point asked = desktop.pointer();
    double idle = desktop.idleSeconds();
    EXPECT_EQ(asked, desktop.fromRootPixels({70, 90}));
    EXPECT_GE(idle, 0);
    EXPECT_LT(idle, 5);
    // Without a frame pending, each call asks the server afresh.
    ASSERT_EQ(run({"xdotool", "mousemove", "110", "120"}), 0);
    EXPECT_EQ(desktop.pointer(), desktop.fromRootPixels({110, 120}));
}

}  // namespace
}  // namespace kuzo::test
