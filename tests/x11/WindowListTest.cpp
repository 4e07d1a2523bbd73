// The window list under a real window manager (openbox) with real xterms.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "platform/x11/WindowLayer.h"
#include "platform/x11/X11Desktop.h"
#include "platform/x11/XcbReply.h"
#include "x11/Printers.h"
#include "x11/XSession.h"

namespace kuzo::test {
namespace {

// Uses EXPECT rather than ASSERT, so a failed read is reported but the caller still gets a list.
// In that case the list is empty and lookups in it find nothing.
std::vector<WindowRecord> scan(X11Desktop& d) {
    auto list = d.windowList();
    EXPECT_TRUE(list.has_value());
    return list.value_or(std::vector<WindowRecord>{});
}

// Scans the whole list again on every call, which suits polling through eventually. Gives nullopt
// when the window is not listed or its layer is missing or not an integer.
std::optional<std::int64_t> layerOf(X11Desktop& d, xcb_window_t w) {
    auto records = scan(d);
    const WindowRecord* r = findRecord(records, w);
    return r ? intField(r->layer) : std::nullopt;
}

// One placement: left and top in pixels, the xterm size in character cells, and the scale the
// desktop is built with.
struct FrameCase {
    int left, top, cols, rows;
    double scale;
};
void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.cols << "x" << c.rows << "+" << c.left << "+" << c.top << " at " << c.scale;
}

class FrameBounds : public testing::TestWithParam<FrameCase> {
protected:
    XConnection x;
};

// The bounds are the whole frame with its title bar, at the place asked for,
// in points from the top left of the primary monitor.
TEST_P(FrameBounds, AreTheDecoratedFrame) {
    const auto& c = GetParam();
    Xterm term = openXterm(x, c.left, c.top, c.cols, c.rows);
    // The xterm is placed in pixels, while the desktop built with this scale reports points.
    X11Desktop desktop(x.c, x.screen, c.scale);
    auto records = scan(desktop);
    const WindowRecord* r = findRecord(records, term.window);
    ASSERT_NE(r, nullptr);

    // The frame is read straight from the window tree, independent of the code under test. Its
    // height must exceed the client's, which proves a title bar was drawn.
    PixelRect frame = x.frameWindow(term.window);
    auto client = xcbWait(xcb_get_geometry_reply, x.c, xcb_get_geometry(x.c, term.window));
    ASSERT_TRUE(client);
    ASSERT_GT(frame.h, client->height) << "the window manager drew no title bar";
    EXPECT_EQ(frame.x, c.left);
    EXPECT_EQ(frame.y, c.top);
    // In the last case, a frame at pixel x 300 with scale 2.0 is expected at 150 points; width and
    // height are halved the same way.
    Rect expected{frame.x / c.scale, frame.y / c.scale, frame.w / c.scale, frame.h / c.scale};
    EXPECT_EQ(rectField(r->bounds), expected);

    EXPECT_EQ(intField(r->ownerPid), std::int64_t{term.process.pid()});
    EXPECT_EQ(intField(r->layer), layer::NORMAL);
    // No opacity property was set on this xterm, so its record has no alpha.
    EXPECT_FALSE(r->alpha.has_value());
}

INSTANTIATE_TEST_SUITE_P(Places, FrameBounds,
                         testing::Values(FrameCase{100, 150, 40, 10, 1.0}, FrameCase{700, 420, 20, 4, 1.0},
                                         FrameCase{0, 0, 60, 20, 1.0}, FrameCase{300, 222, 40, 10, 2.0}));

class WindowList : public testing::Test {
protected:
    XConnection x;
};

// Front to back: whichever window was raised last comes first.
TEST_F(WindowList, FollowsTheStackingOrder) {
    // The windows open in the order a, b, c, so c starts on top and the stack from front to back
    // is c, b, a.
    Xterm a = openXterm(x, 50, 50), b = openXterm(x, 80, 80), c = openXterm(x, 110, 110);
    std::vector<xcb_window_t> ours{a.window, b.window, c.window};
    X11Desktop desktop(x.c, x.screen);

    // Each step raises one window and gives the order expected after it. From c, b, a, raising a
    // gives a, c, b; raising b then puts it ahead of a and c. The last step raises a again, this
    // time from a different starting order.
    const struct {
        xcb_window_t raise;
        std::vector<xcb_window_t> order;
    } steps[] = {
        {a.window, {a.window, c.window, b.window}},
        {b.window, {b.window, a.window, c.window}},
        {c.window, {c.window, b.window, a.window}},
        {a.window, {a.window, c.window, b.window}},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(run({"xdotool", "windowraise", std::to_string(step.raise)}), 0);
        // The window manager restacks in its own time, so the order is polled first, then checked
        // once more so a failure names the raised window.
        eventually([&] { return orderOf(scan(desktop), ours) == step.order; });
        EXPECT_EQ(orderOf(scan(desktop), ours), step.order) << "after raising " << step.raise;
    }
}

// _NET_WM_STATE_ABOVE asked of the window manager as a client does.
void askAbove(const XConnection& x, xcb_window_t w) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = x.atom("_NET_WM_STATE");
    e.data.data32[0] = 1;  // add
    e.data.data32[1] = x.atom("_NET_WM_STATE_ABOVE");
    e.data.data32[3] = 1;  // from an application
    // EWMH state requests go to the root with both substructure masks, so the window manager that
    // redirects them receives the message.
    xcb_send_event(x.c, 0, x.root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&e));
    // The round trip makes sure the request has reached the server before the test polls.
    x.sync();
}

// Each case acts on the test window, then gives the layer expected for it and for an untouched
// second window. The second window shows whether the act reached beyond the one window.
struct LayerCase {
    const char* name;
    void (*act)(const XConnection&, xcb_window_t);
    std::int64_t layer;
    std::int64_t witnessLayer;  // of a window left alone on desktop 0
};
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class WindowLayers : public testing::TestWithParam<LayerCase> {
protected:
    // Several cases switch to desktop 1; switching back to 0 after each one means the next case
    // starts where its windows open.
    void TearDown() override { x.showDesktop(0); }
    XConnection x;
};

// Only application windows on screen now are at layer 0.
TEST_P(WindowLayers, MarkWhatIsNotAnOrdinaryWindowOnScreen) {
    Xterm term = openXterm(x, 200, 200);
    Xterm witness = openXterm(x, 400, 300);
    X11Desktop desktop(x.c, x.screen);
    // Both windows start as ordinary windows on screen, so any change of layer comes from the act.
    ASSERT_EQ(layerOf(desktop, term.window), layer::NORMAL);

    GetParam().act(x, term.window);
    eventually([&] { return layerOf(desktop, term.window) == GetParam().layer; });
    EXPECT_EQ(layerOf(desktop, term.window), GetParam().layer);
    EXPECT_EQ(layerOf(desktop, witness.window), GetParam().witnessLayer);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowLayers,
    testing::Values(
        LayerCase{"minimised",
                  [](const XConnection&, xcb_window_t w) { run({"xdotool", "windowminimize", std::to_string(w)}); },
                  layer::HIDDEN, layer::NORMAL},
        LayerCase{"onAnotherDesktop",
                  [](const XConnection&, xcb_window_t w) {
                      // Desktop 1 is not the one shown, so the moved window is hidden while the
                      // witness stays normal.
                      run({"xdotool", "set_desktop_for_window", std::to_string(w), "1"});
                  },
                  layer::HIDDEN, layer::NORMAL},
        LayerCase{"currentDesktopSwitched",
                  [](const XConnection&, xcb_window_t) { run({"xdotool", "set_desktop", "1"}); }, layer::HIDDEN,
                  layer::HIDDEN},
        LayerCase{"onAllDesktopsAfterSwitch",
                  [](const XConnection&, xcb_window_t w) {
                      // Desktop -1 puts the window on all desktops. Switching to desktop 1 then
                      // hides only the witness, which was left on desktop 0.
                      run({"xdotool", "set_desktop_for_window", std::to_string(w), "-1"});
                      run({"xdotool", "set_desktop", "1"});
                  },
                  layer::NORMAL, layer::HIDDEN},
        LayerCase{"alwaysOnTop", askAbove, layer::FLOATING, layer::NORMAL},
        LayerCase{"dock",
                  [](const XConnection& x, xcb_window_t w) {
                      // The type is written directly as a window property rather than requested of
                      // the window manager. A dock is expected at its own layer, while a dialog,
                      // below, stays normal.
                      x.setProperty(w, "_NET_WM_WINDOW_TYPE", "ATOM", 32, {x.atom("_NET_WM_WINDOW_TYPE_DOCK")});
                  },
                  layer::DOCK, layer::NORMAL},
        LayerCase{"dialog",
                  [](const XConnection& x, xcb_window_t w) {
                      x.setProperty(w, "_NET_WM_WINDOW_TYPE", "ATOM", 32, {x.atom("_NET_WM_WINDOW_TYPE_DIALOG")});
                  },
                  layer::NORMAL, layer::NORMAL}),
    [](const auto& info) { return std::string(info.param.name); });

// raw is written to _NET_WM_WINDOW_OPACITY as a 32-bit cardinal, and alpha is the fraction the
// record should show. For tenth, 429496729 / 0xFFFFFFFF is about 0.0999999999, inside the 1e-9
// tolerance.
struct OpacityCase {
    const char* name;
    std::uint32_t raw;
    double alpha;
};
void PrintTo(const OpacityCase& c, std::ostream* os) { *os << c.name; }

class Opacity : public testing::TestWithParam<OpacityCase> {
protected:
    XConnection x;
};

TEST_P(Opacity, BecomesAlpha) {
    Xterm term = openXterm(x, 150, 100);
    X11Desktop desktop(x.c, x.screen);
    // The 32c format makes xprop write one 32-bit cardinal. Another process sets it, so the list
    // sees it only in time, hence the polling below.
    run({"xprop", "-id", std::to_string(term.window), "-f", "_NET_WM_WINDOW_OPACITY", "32c", "-set",
         "_NET_WM_WINDOW_OPACITY", std::to_string(GetParam().raw)});
    // Gives nullopt when the window is unlisted or its record has no double alpha.
    auto alphaNow = [&] {
        auto records = scan(desktop);
        const WindowRecord* r = findRecord(records, term.window);
        return r ? doubleField(r->alpha) : std::nullopt;
    };
    eventually([&] { return alphaNow().has_value(); });
    ASSERT_TRUE(alphaNow().has_value());
    EXPECT_NEAR(*alphaNow(), GetParam().alpha, 1e-9);

    // Once the property is removed, the alpha field must disappear rather than keep its last
    // value.
    run({"xprop", "-id", std::to_string(term.window), "-remove", "_NET_WM_WINDOW_OPACITY"});
    eventually([&] { return !alphaNow().has_value(); });
    EXPECT_FALSE(alphaNow().has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, Opacity,
                         testing::Values(OpacityCase{"almostClear", 214748364, 0.05},
                                         OpacityCase{"tenth", 429496729, 0.1}, OpacityCase{"clear", 0, 0.0},
                                         OpacityCase{"opaque", 0xFFFFFFFF, 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Windows come and go while the list is read: each scan still answers, the
// steady window is in every one with the right bounds, and no record is
// half made.
TEST_F(WindowList, SurvivesWindowsClosingWhileScanning) {
    Xterm steady = openXterm(x, 100, 150);
    PixelRect steadyFrame = x.frameWindow(steady.window);
    X11Desktop desktop(x.c, x.screen);

    // stop ends the churn thread. destroyed counts the windows that thread has destroyed, and the
    // scanning loop reads it to decide when there has been enough churn.
    std::atomic<bool> stop{false};
    std::atomic<int> destroyed{0};
    // Only the churn thread writes this, and it is read only after join.
    std::vector<xcb_window_t> churned;
    std::thread churn([&] {
        // The thread has its own connection, since x.c belongs to the desktop that the scanning
        // thread uses.
        XConnection other;
        auto visual = xcb_setup_roots_iterator(xcb_get_setup(other.c)).data->root_visual;
        while (!stop) {
            xcb_window_t w = xcb_generate_id(other.c);
            // A plain 150 by 80 window at 10,10 on the root, with no attributes set.
            xcb_create_window(other.c, XCB_COPY_FROM_PARENT, w, other.root, 10, 10, 150, 80, 0,
                              XCB_WINDOW_CLASS_INPUT_OUTPUT, visual, 0, nullptr);
            xcb_map_window(other.c, w);
            other.sync();
            // Gone as soon as the window manager lists it.
            eventually([&] {
                auto list = other.clientList();
                return std::find(list.begin(), list.end(), w) != list.end();
            }, 2);
            // A window the manager has not listed within 2 seconds is destroyed anyway, so the
            // loop keeps going.
            xcb_destroy_window(other.c, w);
            other.sync();
            churned.push_back(w);
            ++destroyed;
        }
    });

    std::set<std::int64_t> seen;
    // Runs at least 400 scans, then keeps going until 50 windows have been destroyed, but never
    // more than 20000 scans.
    for (int i = 0; i < 20000 && (i < 400 || destroyed < 50); ++i) {
        auto list = desktop.windowList();
        ASSERT_TRUE(list.has_value());
        const WindowRecord* s = findRecord(*list, steady.window);
        ASSERT_NE(s, nullptr) << "scan " << i;
        // The desktop uses the default scale here, so the bounds equal the frame's pixel
        // rectangle.
        EXPECT_EQ(rectField(s->bounds), (Rect{double(steadyFrame.x), double(steadyFrame.y), double(steadyFrame.w),
                                              double(steadyFrame.h)}));
        for (const auto& r : *list) {
            // Every record, including one for a window destroyed during the scan, must have a
            // number, a layer and non-empty bounds.
            ASSERT_TRUE(intField(r.number).has_value());
            ASSERT_TRUE(intField(r.layer).has_value());
            auto b = rectField(r.bounds);
            ASSERT_TRUE(b.has_value());
            EXPECT_GT(b->w, 0);
            EXPECT_GT(b->h, 0);
            seen.insert(*intField(r.number));
        }
        // The screen list is read while windows churn as well, and must still report the one
        // screen.
        ASSERT_EQ(desktop.screens().size(), 1u);
    }
    stop = true;
    churn.join();
    // The scans did list windows that were about to be destroyed.
    auto listed = std::count_if(churned.begin(), churned.end(), [&](xcb_window_t w) { return seen.count(w) > 0; });
    // A count of zero would mean no scan ever caught a churned window, so the race was never
    // exercised.
    EXPECT_GT(listed, 0);
}

}  // namespace
}  // namespace kuzo::test
