// Screens from RandR monitors, each less the panels on it, in points with the
// origin at the bottom left of the primary monitor; and the pointer.
#include <gtest/gtest.h>

#include "platform/x11/X11Desktop.h"
#include "x11/Printers.h"
#include "x11/XSession.h"

namespace kuzo::test {
namespace {

// Joins values with commas, the form xprop -set expects, for example {0, 0, 0, 40} becomes
// "0,0,0,40".
std::string list(const std::vector<std::uint32_t>& values) {
    std::string s;
    for (auto v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

// The "32c" format makes xprop store 32-bit CARDINALs. An ASSERT failure here returns only from
// this helper, so the calling test goes on.
void setCardinals(xcb_window_t w, const std::string& property, const std::vector<std::uint32_t>& values) {
    ASSERT_EQ(run({"xprop", "-id", std::to_string(w), "-f", property, "32c", "-set", property, list(values)}), 0);
}

// Each test leaves the display with one monitor and no panels.
class ScreenTest : public testing::Test {
protected:
    // Monitors that were never added make xrandr fail, and that failure is ignored on purpose so
    // one teardown fits every test.
    void TearDown() override {
        for (const char* m : {"L", "R"}) run({"xrandr", "--delmonitor", m});
        x.showDesktop(0);
    }
    XConnection x;
};

// partial has the 12 _NET_WM_STRUT_PARTIAL values and full the 4 _NET_WM_STRUT values; an empty
// list leaves that property unset. visible is in points after dividing by scale.
struct StrutCase {
    const char* name;
    std::vector<std::uint32_t> partial, full;
    bool elsewhere;  // the panel sits on another desktop
    double scale;
    Rect visible;
};
void PrintTo(const StrutCase& c, std::ostream* os) { *os << c.name; }

class OneMonitor : public ScreenTest, public testing::WithParamInterface<StrutCase> {};

TEST_P(OneMonitor, HasItsFrameAndTheAreaLeftByPanels) {
    const auto& c = GetParam();
    // The xterm window carries the strut properties under test.
    Xterm panel = openXterm(x, 300, 300);
    if (!c.partial.empty()) setCardinals(panel.window, "_NET_WM_STRUT_PARTIAL", c.partial);
    if (!c.full.empty()) setCardinals(panel.window, "_NET_WM_STRUT", c.full);
    if (c.elsewhere) run({"xdotool", "set_desktop_for_window", std::to_string(panel.window), "1"});

    X11Desktop desktop(x.c, x.screen, c.scale);
    // The frame is the whole 1280 x 800 root divided by scale, so 640 x 400 at scale 2.
    auto expected = std::vector<Screen>{{{0, 0, 1280 / c.scale, 800 / c.scale}, c.visible}};
    // Screens change only when a scan runs, so each retry scans first; this waits until the window
    // manager has published the struts.
    eventually([&] { return desktop.windowList() && desktop.screens() == expected; });
    ASSERT_TRUE(desktop.windowList());
    EXPECT_EQ(desktop.screens(), expected);
}

// At scale 2 the 40-pixel panel is 20 points and the 760 left is 380. A 50-pixel left and 30-pixel
// top strut leave x 50, width 1230 and height 770, with y still 0 because the top edge is the far
// end. In partialBeforeFull the 20-pixel right partial strut wins over the full bottom one,
// leaving width 1260.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneMonitor,
    testing::Values(StrutCase{"noPanel", {}, {}, false, 1, {0, 0, 1280, 800}},
                    StrutCase{"bottomPanel", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1279}, {}, false, 1, {0, 40, 1280, 760}},
                    StrutCase{"bottomPanelAtScale2", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1279}, {}, false, 2,
                              {0, 20, 640, 380}},
                    StrutCase{"topAndLeftFullStrut", {}, {50, 0, 30, 0}, false, 1, {50, 0, 1230, 770}},
                    StrutCase{"partialBeforeFull", {0, 20, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0}, {0, 0, 0, 40}, false, 1,
                              {0, 0, 1260, 800}},
                    StrutCase{"panelOnAnotherDesktop", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 1279}, {}, true, 1,
                              {0, 0, 1280, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

// Two monitors side by side; the right one is primary, so the left one lies
// at negative x. A panel at the bottom of the left one leaves the right one
// whole.
class TwoMonitors : public ScreenTest {
protected:
    // L covers pixels 0 to 639 and R covers 640 to 1279; the asterisk makes R primary.
    void SetUp() override {
        ASSERT_EQ(run({"xrandr", "--setmonitor", "L", "640/169x800/254+0+0", "screen"}), 0);
        ASSERT_EQ(run({"xrandr", "--setmonitor", "*R", "640/169x800/254+640+0", "none"}), 0);
        panel = openXterm(x, 300, 300);
        // A 40-pixel bottom strut spanning x 0 to 639 lies only under L.
        setCardinals(panel.window, "_NET_WM_STRUT_PARTIAL", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 639});
    }
    Xterm panel;
    // R is primary, so it starts at the origin and L lies at x -640; L's panel raises its visible
    // area to y 40.
    const Screen right{{0, 0, 640, 800}, {0, 0, 640, 800}};
    const Screen left{{-640, 0, 640, 800}, {-640, 40, 640, 760}};
};

TEST_F(TwoMonitors, ArePrimaryFirstEachWithItsOwnPanels) {
    X11Desktop desktop(x.c, x.screen);
    ASSERT_TRUE(desktop.windowList());
    EXPECT_EQ(desktop.screens(), (std::vector<Screen>{right, left}));
}

// Monitors that move, appear or go away while the pet runs show up at the
// next scan; until then the last scan's screens stand.
TEST_F(TwoMonitors, FollowChangesAtTheNextScan) {
    X11Desktop desktop(x.c, x.screen);
    ASSERT_EQ(desktop.screens(), (std::vector<Screen>{right, left}));

    // With R moved to pixel y 400 and 400 tall, its bottom stays at pixel 800, so L's bottom is
    // still y 0. After R is removed, L alone becomes the origin. When R comes back 300 tall at
    // pixel y 0, its bottom is at pixel 300, which is 800 - 300 = 500 above L's bottom.
    const struct {
        const char* change;
        std::vector<std::vector<std::string>> commands;
        std::vector<Screen> screens;
    } steps[] = {
        {"primary moved down and shrunk",
         {{"xrandr", "--delmonitor", "R"}, {"xrandr", "--setmonitor", "*R", "640/169x400/254+640+400", "none"}},
         {{{0, 0, 640, 400}, {0, 0, 640, 400}}, {{-640, 0, 640, 800}, {-640, 40, 640, 760}}}},
        {"primary removed", {{"xrandr", "--delmonitor", "R"}}, {{{0, 0, 640, 800}, {0, 40, 640, 760}}}},
        {"monitor added above",
         {{"xrandr", "--setmonitor", "R", "640/169x300/254+640+0", "none"}},
         {{{0, 0, 640, 800}, {0, 40, 640, 760}}, {{640, 500, 640, 300}, {640, 500, 640, 300}}}},
    };
    for (const auto& step : steps) {
        auto before = desktop.screens();
        for (const auto& command : step.commands) ASSERT_EQ(run(command), 0) << step.change;
        // Changing monitors alone must not alter screens; only the scan on the next line picks
        // them up.
        EXPECT_EQ(desktop.screens(), before) << "changed without a scan: " << step.change;
        ASSERT_TRUE(desktop.windowList());
        EXPECT_EQ(desktop.screens(), step.screens) << step.change;
    }
}

// Where no monitor covers the pointer there is no main screen to offer.
TEST_F(TwoMonitors, HaveNoMainScreenOutsideEveryMonitor) {
    // R now covers pixel rows 400 to 799, so the pointer at (900, 100) lies above it, over no
    // monitor.
    ASSERT_EQ(run({"xrandr", "--delmonitor", "R"}), 0);
    ASSERT_EQ(run({"xrandr", "--setmonitor", "*R", "640/169x400/254+640+400", "none"}), 0);
    X11Desktop desktop(x.c, x.screen);
    ASSERT_EQ(run({"xdotool", "mousemove", "900", "100"}), 0);
    EXPECT_EQ(desktop.mainScreen(), std::nullopt);
    // The pointer is still given in points from R's bottom-left corner at pixel (640, 800): 900 -
    // 640 = 260 and 800 - 100 = 700.
    EXPECT_EQ(desktop.pointer(), (Point{260, 700}));
    ASSERT_EQ(run({"xdotool", "mousemove", "900", "500"}), 0);
    // At (900, 500) the pointer is inside R, which screens lists first as primary.
    EXPECT_EQ(desktop.mainScreen(), desktop.screens().at(0));
}

struct PrimaryCase {
    const char* name;
    bool leftIsPrimary;  // left: 640 x 800 at 0, 0
    const char* right;   // its xrandr geometry
    // The corner subtracted from window frames in pixels, so window bounds use top-down y and are
    // not flipped like screens.
    int originX, originY;  // the primary monitor's top-left pixel
};
void PrintTo(const PrimaryCase& c, std::ostream* os) { *os << c.name; }

class PrimaryMonitor : public ScreenTest, public testing::WithParamInterface<PrimaryCase> {};

// Window bounds count from the primary monitor's top-left corner, wherever
// that monitor lies.
TEST_P(PrimaryMonitor, IsWhereWindowBoundsStart) {
    const auto& c = GetParam();
    ASSERT_EQ(run({"xrandr", "--setmonitor", c.leftIsPrimary ? "*L" : "L", "640/169x800/254+0+0", "screen"}), 0);
    ASSERT_EQ(run({"xrandr", "--setmonitor", c.leftIsPrimary ? "R" : "*R", c.right, "none"}), 0);
    Xterm term = openXterm(x, 300, 300);
    X11Desktop desktop(x.c, x.screen);
    auto records = desktop.windowList();
    ASSERT_TRUE(records);
    const WindowRecord* r = findRecord(*records, term.window);
    ASSERT_NE(r, nullptr);
    PixelRect f = x.frameWindow(term.window);
    // Bounds are the frame's pixels shifted by the primary monitor's top-left corner, without
    // scaling or a y flip.
    EXPECT_EQ(rectField(r->bounds), (Rect{double(f.x - c.originX), double(f.y - c.originY), double(f.w), double(f.h)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrimaryMonitor,
    testing::Values(PrimaryCase{"leftPrimary", true, "640/169x800/254+640+0", 0, 0},
                    PrimaryCase{"rightPrimary", false, "640/169x800/254+640+0", 640, 0},
                    PrimaryCase{"lowRightPrimary", false, "640/169x400/254+640+400", 640, 400}),
    [](const auto& info) { return std::string(info.param.name); });

struct PointerCase {
    int x, y;  // root pixels
    double scale;
    Point expected;
    bool onRight;  // the monitor under the pointer
};
void PrintTo(const PointerCase& c, std::ostream* os) { *os << "(" << c.x << ", " << c.y << ") at " << c.scale; }

class PointerOnTwoMonitors : public TwoMonitors, public testing::WithParamInterface<PointerCase> {};

TEST_P(PointerOnTwoMonitors, IsInPointsAndPicksTheMainScreen) {
    const auto& c = GetParam();
    X11Desktop desktop(x.c, x.screen, c.scale);
    ASSERT_EQ(run({"xdotool", "mousemove", std::to_string(c.x), std::to_string(c.y)}), 0);
    EXPECT_EQ(desktop.pointer(), c.expected);
    auto main = desktop.mainScreen();
    ASSERT_TRUE(main.has_value());
    EXPECT_EQ(*main, desktop.screens().at(c.onRight ? 0 : 1));
    // Placing a window at the pointer lands on the pointer's pixel.
    EXPECT_EQ(desktop.toRootPixels(c.expected), (Point{double(c.x), double(c.y)}));
}

// The y value is 800 minus the pixel row, and x is the pixel column minus 640, so (640, 799) gives
// (0, 1) and (639, 0) gives (-1, 800). At scale 2 both are halved: (900, 100) gives (260, 700) / 2
// = (130, 350).
INSTANTIATE_TEST_SUITE_P(Positions, PointerOnTwoMonitors,
                         testing::Values(PointerCase{900, 100, 1, {260, 700}, true},
                                         PointerCase{640, 799, 1, {0, 1}, true},
                                         PointerCase{639, 0, 1, {-1, 800}, false},
                                         PointerCase{100, 700, 1, {-540, 100}, false},
                                         PointerCase{900, 100, 2, {130, 350}, true},
                                         PointerCase{100, 700, 2, {-270, 50}, false}));

}  // namespace
}  // namespace kuzo::test
