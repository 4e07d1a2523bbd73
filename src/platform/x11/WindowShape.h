#pragma once
// Without a compositor the X server shows a window's transparent pixels as
// black. The bounding shape then cuts the window down to the drawn pixels,
// so the pet still looks right, with hard edges.
#include <vector>

#include <QImage>
#include <xcb/xcb.h>

namespace kuzo {

// The opaque pixels of an ARGB32 image as Y-X banded rectangles in its own
// (device) pixels: rows with the same runs are merged into one band. Fills
// `out`, reusing its storage, since this runs on every frame.
void opaqueRects(const QImage& image, std::vector<xcb_rectangle_t>& out);

class WindowShape {
public:
    WindowShape(xcb_connection_t* conn, xcb_window_t window) : conn_(conn), window_(window) {}

    // Cuts the window to the image's opaque pixels; queues nothing when they
    // are the ones already sent. The caller flushes the connection.
    void follow(const QImage& image);
    // The whole window shows again (a compositor blends the alpha itself).
    void clear();

private:
    xcb_connection_t* conn_;
    xcb_window_t window_;
    bool shaped_ = false;
    std::vector<xcb_rectangle_t> rects_;  // what the server has
    std::vector<xcb_rectangle_t> next_;   // this frame's, to compare
};

}  // namespace kuzo
