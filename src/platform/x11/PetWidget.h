#pragma once
// The pet's window on X11: a frameless, per-pixel transparent widget that
// floats above ordinary windows on every desktop, never takes the keyboard
// focus, shows exactly what the view draws, and lets clicks through while the
// pet does not want them.
//
// Native changes (position, input region, shape, pixels) are queued on Qt's X
// connection and sent together by flush(), once per frame: each send is a
// system call, and they add up at 60 Hz.
#include <functional>
#include <memory>
#include <optional>

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QPoint>
#include <QWidget>
#include <xcb/xcb.h>

#include "platform/PetWindow.h"
#include "platform/x11/EwmhConnection.h"
#include "platform/x11/InputRegion.h"
#include "platform/x11/WindowPixels.h"
#include "platform/x11/WindowShape.h"

namespace kuzo {

class PetWidget final : public QWidget, public PetWindow, private QAbstractNativeEventFilter {
public:
    // Draws one frame in the view's points, y down as QPainter has it.
    using Paint = std::function<void(QPainter&)>;
    // A global point (bottom-left origin, y up, points) in X root pixels.
    using ToRootPixels = std::function<QPoint(Point)>;

    PetWidget(xcb_connection_t* conn, EwmhConnection& ewmh, QSize points, Paint paint, ToRootPixels toRoot);
    ~PetWidget() override;

    void setIgnoresMouseEvents(bool ignore) override;
    void setFrameOrigin(Point origin) override;

    // Draws the view now. A picture that differs from the one on screen is
    // painted into the window (and, without a compositor, sets its shape).
    void redraw();
    // With a compositor the alpha channel is blended; without one the window
    // is cut to the drawn pixels instead.
    void setComposited(bool composited);
    // Sends what this frame queued to the X server.
    void flush();

    xcb_window_t xid() const { return xid_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Exposes of the window, which Qt would answer with a repaint of its own.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void shown();

    xcb_connection_t* conn_;
    Paint paint_;
    ToRootPixels toRoot_;
    xcb_window_t xid_ = XCB_NONE;
    std::unique_ptr<InputRegion> input_;
    std::unique_ptr<WindowShape> shape_;
    std::unique_ptr<WindowPixels> pixels_;
    QImage shown_;  // what the window shows
    QImage drawn_;  // the latest drawing, compared with shown_
    bool composited_ = false;
    bool mapped_ = false;
    int refreshes_ = 0;  // frames to send whole even when unchanged
    std::optional<QPoint> placed_;  // top-left in root pixels, as last sent
};

}  // namespace kuzo
