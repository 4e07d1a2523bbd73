#pragma once
// Puts a picture's pixels straight into a window with PutImage. Qt's backing
// store uploads through shared memory and then waits for the server before it
// paints again: a round trip and two copies on every frame, where a plain
// request with the rows that changed does.
#include <QImage>
#include <xcb/xcb.h>

namespace kuzo {

class WindowPixels {
public:
    WindowPixels(xcb_connection_t* conn, xcb_window_t window);
    ~WindowPixels();
    WindowPixels(const WindowPixels&) = delete;
    WindowPixels& operator=(const WindowPixels&) = delete;

    // False when the window's pixels are not laid out as a premultiplied
    // ARGB32 image is in memory (another depth, another byte order); the
    // caller then paints through Qt.
    bool usable() const { return gc_ != XCB_NONE; }

    // Sends the rows of `image` that differ from `before`, what the window
    // shows now; all of them without `before`. Both are premultiplied ARGB32
    // images of the window's pixel size. The caller flushes the connection.
    void put(const QImage& image, const QImage* before = nullptr);

private:
    xcb_connection_t* conn_;
    xcb_window_t window_;
    xcb_gcontext_t gc_ = XCB_NONE;
    std::uint8_t depth_ = 0;
    std::uint32_t maxBytes_ = 0;  // image bytes that fit in one request
};

}  // namespace kuzo
