// The X11 layer's tests run against the display in $DISPLAY, which
// tests/x11/run.sh starts (Xvfb, with or without openbox).
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
