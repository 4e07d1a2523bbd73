#pragma once
// Click-through: the window's X input region. An empty region hands every
// pointer event to whatever lies below the window; no region at all lets the
// window take them over its whole (bounding) shape.
#include <optional>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace kuzo {

class InputRegion {
public:
    InputRegion(xcb_connection_t* conn, xcb_window_t window);
    ~InputRegion();
    InputRegion(const InputRegion&) = delete;
    InputRegion& operator=(const InputRegion&) = delete;

    // Remembers the wish; queues it for the server only once the window is
    // mapped and only when it differs from what the server has. The caller
    // flushes the connection.
    void setPassThrough(bool passThrough);
    // The window manager has taken the window on: from now on it follows
    // changes of the input shape, so the remembered wish can be sent.
    void windowMapped();

private:
    void apply();

    xcb_connection_t* conn_;
    xcb_window_t window_;
    xcb_xfixes_region_t empty_ = XCB_NONE;
    bool mapped_ = false;
    bool wanted_ = false;
    std::optional<bool> applied_;
};

}  // namespace kuzo
