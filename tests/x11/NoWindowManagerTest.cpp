// A bare X server with no window manager running: the windows are the
// root's own children, and root properties that claim a window manager are
// believed only while its check window answers. The test itself is the X
// client whose windows and properties are read, so every odd value can be
// set on purpose.
#include <gtest/gtest.h>

#include "platform/x11/WindowLayer.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/XcbReply.h"
#include "x11/Printers.h"
#include "x11/XSession.h"

namespace kuzo::test {
namespace {

// Each test gets its own connection, and SetUp stops it when the root already has a check
// property, since every expectation here assumes no manager. Every window the test makes is
// recorded in made so TearDown can destroy it.
class BareServer : public testing::Test {
protected:
    void SetUp() override {
        // Asks for at most one 32-bit item of any type; a reply type of XCB_NONE means the root
        // has no such property.
        auto check = xcbWait(xcb_get_property_reply, x.c,
                             xcb_get_property(x.c, 0, x.root, x.atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_ANY, 0, 1));
        ASSERT_TRUE(check);
        ASSERT_EQ(check->type, XCB_NONE) << "these tests need a display without a window manager";
    }
    // Removes the two root properties the claim tests set, so the next test's SetUp does not see a
    // leftover claim and fail. The sync makes the server finish the deletions and destructions
    // before the next test's connection looks.
    void TearDown() override {
        for (const char* p : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST_STACKING"}) x.deleteProperty(x.root, p);
        for (xcb_window_t w : made) xcb_destroy_window(x.c, w);
        x.sync();
    }

    // Aggregate fields in positional order: rect, border, mapped, overrideRedirect, inputOnly. The
    // defaults give a mapped, borderless, input-output window.
    struct NewWindow {
        PixelRect r;
        int border = 0;
        bool mapped = true;
        bool overrideRedirect = false;
        bool inputOnly = false;
    };
    // The window is a direct child of the root, with override-redirect taken from the one value
    // passed. An InputOnly window must have border width 0 under the X protocol, hence the forced
    // 0. The sync makes the window exist, mapped or not, before any scan reads the tree.
    xcb_window_t make(NewWindow s) {
        xcb_window_t w = xcb_generate_id(x.c);
        std::uint32_t values[] = {s.overrideRedirect ? 1u : 0u};
        xcb_create_window(x.c, XCB_COPY_FROM_PARENT, w, x.root, std::int16_t(s.r.x), std::int16_t(s.r.y),
                          std::uint16_t(s.r.w), std::uint16_t(s.r.h), s.inputOnly ? 0 : std::uint16_t(s.border),
                          s.inputOnly ? XCB_WINDOW_CLASS_INPUT_ONLY : XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, values);
        if (s.mapped) xcb_map_window(x.c, w);
        x.sync();
        made.push_back(w);
        return w;
    }
    // Stack mode above puts w on top of all its siblings.
    void raise(xcb_window_t w) {
        std::uint32_t above[] = {XCB_STACK_MODE_ABOVE};
        xcb_configure_window(x.c, w, XCB_CONFIG_WINDOW_STACK_MODE, above);
        x.sync();
    }

    XConnection x;
    std::vector<xcb_window_t> made;
};

// Only what is drawn on screen is listed, top first, with its border.
TEST_F(BareServer, ListsTheMappedRootChildrenFrontToBack) {
    // Later siblings stack above earlier ones, so before the raise menu is on top; raising a puts
    // it above menu.
    xcb_window_t a = make({{10, 20, 200, 100}});
    xcb_window_t b = make({{50, 60, 300, 150}, 3});
    xcb_window_t unmapped = make({{70, 70, 200, 200}, 0, false});
    xcb_window_t inputOnly = make({{80, 80, 200, 200}, 0, true, false, true});
    xcb_window_t menu = make({{400, 400, 120, 60}, 0, true, true});
    raise(a);

    X11Desktop desktop(x.c, x.screen);
    auto records = desktop.windowList();
    ASSERT_TRUE(records);
    // Only the mapped input-output windows and the override-redirect menu appear, in front-to-back
    // order: a raised first, then menu, then b.
    EXPECT_EQ(orderOf(*records, {a, b, unmapped, inputOnly, menu}), (std::vector<xcb_window_t>{a, menu, b}));
    // A scan of a bare server with no claim takes two round trips.
    EXPECT_EQ(desktop.lastScanRoundTrips(), 2);

    const struct {
        xcb_window_t w;
        Rect bounds;
        std::int64_t layer;
    } expected[] = {
        {a, {10, 20, 200, 100}, layer::NORMAL},
        {b, {50, 60, 306, 156}, layer::NORMAL},
        {menu, {400, 400, 120, 60}, layer::POPUP},
    };
    // b has a 3-pixel border and keeps its corner at (50, 60), because an X position is the outer
    // corner; the border adds 2 * 3 to each side's length, so 300 x 150 becomes 306 x 156.
    for (const auto& e : expected) {
        const WindowRecord* r = findRecord(*records, e.w);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(rectField(r->bounds), e.bounds) << e.w;
        EXPECT_EQ(intField(r->layer), e.layer) << e.w;
        // No window sets _NET_WM_PID, so no owner pid is known.
        EXPECT_FALSE(r->ownerPid.has_value());
    }
}

// claim picks which broken or working manager claim to set up, believed tells whether the
// manager's list or the root's children must come back, and roundTrips is the scan cost the case
// expects.
struct ClaimCase {
    const char* name;
    enum { LIVE, STALE, POINTS_ELSEWHERE, NO_LIST, CHECK_NOT_A_WINDOW } claim;
    bool believed;
    int roundTrips;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

// Inherits BareServer so SetUp's no-manager check and TearDown's cleanup run for every parameter.
class BareServerClaims : public BareServer, public testing::WithParamInterface<ClaimCase> {};

// With a live check window the manager's list is the truth, and a listed
// window that does not exist is left out; otherwise the root's children are.
TEST_P(BareServerClaims, IsBelievedOnlyWhileItsCheckWindowAnswers) {
    xcb_window_t a = make({{10, 10, 200, 100}});
    xcb_window_t b = make({{20, 20, 200, 100}});
    xcb_window_t unlisted = make({{30, 30, 200, 100}});
    // The check window is left unmapped, so it never appears among the root's drawn children.
    xcb_window_t check = make({{0, 0, 1, 1}, 0, false});
    // The id is allocated but no window is ever created with it.
    xcb_window_t never = xcb_generate_id(x.c);  // an id no window has

    // LIVE and NO_LIST point the check window back at itself. STALE names a window that does not
    // exist, POINTS_ELSEWHERE makes the check window name a, and CHECK_NOT_A_WINDOW stores the
    // root's claim with type CARDINAL instead of WINDOW.
    switch (GetParam().claim) {
        case ClaimCase::LIVE:
        case ClaimCase::NO_LIST:
            x.setProperty(check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {check});
            x.setProperty(x.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {check});
            break;
        case ClaimCase::STALE:
            x.setProperty(x.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {never});
            break;
        case ClaimCase::POINTS_ELSEWHERE:
            x.setProperty(check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {a});
            x.setProperty(x.root, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {check});
            break;
        case ClaimCase::CHECK_NOT_A_WINDOW:
            x.setProperty(check, "_NET_SUPPORTING_WM_CHECK", "WINDOW", 32, {check});
            x.setProperty(x.root, "_NET_SUPPORTING_WM_CHECK", "CARDINAL", 32, {check});
            break;
    }
    // The stacking list runs bottom to top and includes an id with no window, so when believed the
    // result is b then a, with never dropped.
    if (GetParam().claim != ClaimCase::NO_LIST) {
        x.setProperty(x.root, "_NET_CLIENT_LIST_STACKING", "WINDOW", 32, {a, never, b});
    }

    X11Desktop desktop(x.c, x.screen);
    auto records = desktop.windowList();
    ASSERT_TRUE(records);
    auto order = orderOf(*records, {a, b, unlisted, check, never});
    if (GetParam().believed) {
        EXPECT_EQ(order, (std::vector<xcb_window_t>{b, a}));
    } else {
        // When the claim is rejected, the root's mapped children are used front to back: unlisted
        // was made last, so it is on top, then b, then a.
        EXPECT_EQ(order, (std::vector<xcb_window_t>{unlisted, b, a}));
    }
    EXPECT_EQ(desktop.lastScanRoundTrips(), GetParam().roundTrips);
}

// Rejecting a stale or pointing-elsewhere claim costs one round trip more than the other cases.
INSTANTIATE_TEST_SUITE_P(Cases, BareServerClaims,
                         testing::Values(ClaimCase{"live", ClaimCase::LIVE, true, 2},
                                         ClaimCase{"stale", ClaimCase::STALE, false, 3},
                                         ClaimCase{"pointsElsewhere", ClaimCase::POINTS_ELSEWHERE, false, 3},
                                         ClaimCase{"noList", ClaimCase::NO_LIST, false, 2},
                                         ClaimCase{"checkNotAWindow", ClaimCase::CHECK_NOT_A_WINDOW, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// What a window may carry: a property is used only with the type and
// format that it is defined with, and never makes the reader fail.
struct OddCase {
    const char* name;
    const char* property;
    const char* type;
    int format;
    std::vector<std::uint32_t> values;
    // Each name is interned on the live connection and appended after values, so a case can mix
    // raw numbers and atom ids.
    std::vector<const char*> atomValues;  // appended as atoms
    // Runs after the scan and gets both the record and the desktop, so it can check either the
    // window's fields or the screens.
    void (*check)(const WindowRecord&, X11Desktop&);
};
void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

class BareServerProperties : public BareServer, public testing::WithParamInterface<OddCase> {};

// The property is set on a borderless 200 x 100 window at (100, 100) before the desktop is
// created, so the first scan already sees it.
TEST_P(BareServerProperties, AreReadOrIgnored) {
    const auto& c = GetParam();
    xcb_window_t w = make({{100, 100, 200, 100}});
    auto values = c.values;
    for (const char* name : c.atomValues) values.push_back(x.atom(name));
    x.setProperty(w, c.property, c.type, c.format, values);

    X11Desktop desktop(x.c, x.screen);
    auto records = desktop.windowList();
    ASSERT_TRUE(records);
    const WindowRecord* r = findRecord(*records, w);
    ASSERT_NE(r, nullptr);
    c.check(*r, desktop);
}

void pidIs4321(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(intField(r.ownerPid), 4321); }
void noPid(const WindowRecord& r, X11Desktop&) { EXPECT_FALSE(r.ownerPid.has_value()); }
void noAlpha(const WindowRecord& r, X11Desktop&) { EXPECT_FALSE(r.alpha.has_value()); }
void plainBounds(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(rectField(r.bounds), (Rect{100, 100, 200, 100})); }
// The frame extents are left 2, right 3, top 10, bottom 4, giving x 100 - 2 = 98, y 100 - 10 = 90,
// w 200 + 2 + 3 = 205, h 100 + 10 + 4 = 114.
void grownBounds(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(rectField(r.bounds), (Rect{98, 90, 205, 114})); }
void normal(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(intField(r.layer), layer::NORMAL); }
void hidden(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(intField(r.layer), layer::HIDDEN); }
void dock(const WindowRecord& r, X11Desktop&) { EXPECT_EQ(intField(r.layer), layer::DOCK); }
// A strut that is too short is ignored, so the visible area is the whole 1280 x 800 screen.
void wholeScreen(const WindowRecord&, X11Desktop& d) {
    EXPECT_EQ(d.screens(), (std::vector<Screen>{{{0, 0, 1280, 800}, {0, 0, 1280, 800}}}));
}
// Screens are in points with the origin at the bottom left, so a 40-pixel bottom panel moves the
// visible area up to y 40 and leaves 760 of height.
void bottomPanel(const WindowRecord&, X11Desktop& d) {
    EXPECT_EQ(d.screens(), (std::vector<Screen>{{{0, 0, 1280, 800}, {0, 40, 1280, 760}}}));
}

// Each property counts only with its defined type and format: the pid needs one 32-bit CARDINAL,
// extents need four values, a full strut needs four and a partial strut twelve. A WM_STATE of 3 is
// the ICCCM iconic state.
INSTANTIATE_TEST_SUITE_P(
    Cases, BareServerProperties,
    testing::Values(
        OddCase{"pid", "_NET_WM_PID", "CARDINAL", 32, {4321}, {}, pidIs4321},
        OddCase{"pidAsText", "_NET_WM_PID", "STRING", 8, {'4', '3', '2', '1'}, {}, noPid},
        OddCase{"pid16Bit", "_NET_WM_PID", "CARDINAL", 16, {4321}, {}, noPid},
        OddCase{"pidEmpty", "_NET_WM_PID", "CARDINAL", 32, {}, {}, noPid},
        OddCase{"opacityAsAtom", "_NET_WM_WINDOW_OPACITY", "ATOM", 32, {}, {"_NET_WM_STATE"}, noAlpha},
        OddCase{"extents", "_NET_FRAME_EXTENTS", "CARDINAL", 32, {2, 3, 10, 4}, {}, grownBounds},
        OddCase{"extentsShort", "_NET_FRAME_EXTENTS", "CARDINAL", 32, {2, 3}, {}, plainBounds},
        OddCase{"extentsAsText", "_NET_FRAME_EXTENTS", "STRING", 8, {2, 3, 10, 4}, {}, plainBounds},
        OddCase{"iconic", "WM_STATE", "WM_STATE", 32, {3, 0}, {}, hidden},
        OddCase{"iconicWrongType", "WM_STATE", "CARDINAL", 32, {3, 0}, {}, normal},
        OddCase{"dockType", "_NET_WM_WINDOW_TYPE", "ATOM", 32, {}, {"_NET_WM_WINDOW_TYPE_DOCK"}, dock},
        OddCase{"dockTypeAsNumber", "_NET_WM_WINDOW_TYPE", "CARDINAL", 32, {}, {"_NET_WM_WINDOW_TYPE_DOCK"}, normal},
        OddCase{"hiddenState", "_NET_WM_STATE", "ATOM", 32, {}, {"_NET_WM_STATE_HIDDEN"}, hidden},
        OddCase{"strut", "_NET_WM_STRUT", "CARDINAL", 32, {0, 0, 0, 40}, {}, bottomPanel},
        OddCase{"strutShort", "_NET_WM_STRUT", "CARDINAL", 32, {0, 0, 40}, {}, wholeScreen},
        OddCase{"strutPartialShort", "_NET_WM_STRUT_PARTIAL", "CARDINAL", 32, {0, 0, 0, 40, 0, 0}, {}, wholeScreen}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a usable connection every answer is empty or neutral.
TEST(DeadConnection, AnswersWithoutCrashing) {
    // xcb_connect returns a connection object even when it fails, with its error flag set; the
    // loop covers both that and a null pointer.
    xcb_connection_t* broken = xcb_connect("/nonexistent/socket:0", nullptr);
    ASSERT_TRUE(xcb_connection_has_error(broken));
    for (xcb_connection_t* c : {static_cast<xcb_connection_t*>(nullptr), broken}) {
        X11Desktop desktop(c, 0);
        EXPECT_FALSE(desktop.windowList().has_value());
        EXPECT_TRUE(desktop.screens().empty());
        EXPECT_EQ(desktop.mainScreen(), std::nullopt);
        EXPECT_EQ(desktop.idleSeconds(), 0);
        EXPECT_EQ(desktop.pointer(), (Point{0, 0}));
    }
    // An errored connection must still be passed to xcb_disconnect to free it.
    xcb_disconnect(broken);
}

}  // namespace
}  // namespace kuzo::test
