#pragma once
// The desktop as an EWMH window manager and RandR describe it, read over xcb.
//
// Every value the core sees is in points with the origin at the bottom left of
// the primary monitor and y growing upward: xPt = (X - primary.x) / scale,
// yPt = (primary.y + primary.height - Y) / scale, where (X, Y) are root window
// pixels. Window bounds in the window records are the one exception: their
// origin is the top left of the primary monitor, y down, in points; the core
// flips them with the primary screen's height.
//
// The window list and the screens are read together in a fixed number of
// round trips (all requests of one step are sent before any reply is read),
// so a scan costs the same number of waits with 5 windows as with 200.
// screens() and mainScreen() answer from what the last windowList() read, so
// the 60 Hz frame never waits for them; the core's scan every 0.1 s keeps
// them fresh.
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/Atoms.h"
#include "platform/x11/PixelRect.h"
#include "platform/x11/PointSpace.h"

namespace kuzo {

class X11Desktop : public Desktop {
public:
    // `connection` stays owned by the caller (the pet passes Qt's own,
    // QNativeInterface::QX11Application::connection()) and must outlive this
    // object. `screenNumber` picks the X screen (DefaultScreen of the
    // display; 0 on almost every system); an unknown number means the first.
    // `scale` is device pixels per point: 1 normally, 2 under
    // QT_SCALE_FACTOR=2. Reads the screens once before returning.
    X11Desktop(xcb_connection_t* connection, int screenNumber, double scale = 1.0);
    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    // Also refreshes the cached screens. nullopt only when the X connection
    // is broken.
    std::optional<std::vector<WindowRecord>> windowList() override;
    // The cached monitors, primary first. The root window stands in for a
    // server without RandR monitors, so this is empty only when the X
    // connection was never usable.
    std::vector<Screen> screens() override;
    // The monitor under the pointer; nullopt when the pointer is on no
    // monitor (between monitors, or on another X screen).
    std::optional<Screen> mainScreen() override;
    // From the MIT-SCREEN-SAVER extension; 0 when the server lacks it.
    double idleSeconds() override;
    Point pointer() override;
    std::int64_t processId() override;

    // Asks for this frame's idle time and pointer together, so that the
    // frame waits for the server once instead of twice; the next
    // idleSeconds() and pointer() take these answers. Answers nobody took
    // are dropped at the next call.
    void beginFrame();

    // Points (bottom-left origin, y up) to root window pixels (top-left
    // origin, y down), for placing a window: a window whose top-left corner
    // should be at the point (x, y + height) goes to toRootPixels({x, y +
    // height}). Uses the primary monitor of the last scan.
    Point toRootPixels(Point pt) const { return space_.toRootPixels(pt); }
    // Root window pixels to points, e.g. for a global mouse position.
    Point fromRootPixels(Point px) const { return space_.toPoints(px); }
    double scale() const { return space_.scale(); }
    xcb_window_t root() const { return root_; }
    // How many times the last windowList() waited for the server: 2, or 3
    // when a window manager left a stale check window behind.
    int lastScanRoundTrips() const { return roundTrips_; }

private:
    struct Monitor {
        PixelRect frame;
        PixelRect visible;
    };
    bool usable() const;
    std::optional<std::vector<WindowRecord>> scan();
    void setMonitors(std::vector<Monitor> monitors);

    xcb_connection_t* conn_;
    xcb_window_t root_ = XCB_NONE;
    double scaleFactor_;
    Atoms atoms_;
    bool hasMonitors_ = false;     // RandR 1.5 monitor requests
    bool hasScreenSaver_ = false;  // MIT-SCREEN-SAVER idle time
    std::vector<Monitor> monitors_;  // primary first
    std::vector<Screen> screens_;
    PointSpace space_;
    Point lastPointer_;
    int roundTrips_ = 0;
    std::optional<xcb_query_pointer_cookie_t> pointerAsked_;
    std::optional<xcb_screensaver_query_info_cookie_t> idleAsked_;
};

}  // namespace kuzo
