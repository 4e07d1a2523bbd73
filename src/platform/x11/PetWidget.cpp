#include "platform/x11/PetWidget.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include <QCoreApplication>
#include <QPainter>
#include <QWindow>

#include "platform/x11/WindowHints.h"

namespace kuzo {

namespace {

QImage transparentImage(QSize points, qreal dpr) {
    QImage image(QSize(static_cast<int>(std::lround(points.width() * dpr)),
                       static_cast<int>(std::lround(points.height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

bool samePixels(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.sizeInBytes() == b.sizeInBytes() &&
           std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

}  // namespace

PetWidget::PetWidget(xcb_connection_t* conn, EwmhConnection& ewmh, QSize points, Paint paint, ToRootPixels toRoot)
    : conn_(conn), paint_(std::move(paint)), toRoot_(std::move(toRoot)) {
    // Everything the window manager should know is settled before the first
    // show: changing Qt's flags on a shown window remaps it and loses the
    // properties written below.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                   Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("kuzo"));
    setFixedSize(points);

    winId();  // creates the native window with an ARGB visual
    xid_ = static_cast<xcb_window_t>(windowHandle()->winId());
    setPetWindowHints(ewmh, xid_);
    input_ = std::make_unique<InputRegion>(conn_, xid_);
    shape_ = std::make_unique<WindowShape>(conn_, xid_);
    pixels_ = std::make_unique<WindowPixels>(conn_, xid_);

    qreal dpr = windowHandle()->devicePixelRatio();
    shown_ = transparentImage(points, dpr);
    drawn_ = transparentImage(points, dpr);
    // The window's pixels are put there directly; Qt paints only where that
    // cannot be done.
    if (pixels_->usable()) QCoreApplication::instance()->installNativeEventFilter(this);
}

PetWidget::~PetWidget() {
    if (pixels_->usable()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

void PetWidget::setIgnoresMouseEvents(bool ignore) { input_->setPassThrough(ignore); }

void PetWidget::setFrameOrigin(Point origin) {
    // X places a window by its top-left corner.
    QPoint topLeft = toRoot_({origin.x, origin.y + height()});
    if (placed_ == topLeft) return;
    placed_ = topLeft;
    // X keeps window positions in 16 bits; far out stays far out instead of
    // wrapping round to the other side.
    auto coord = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, -32768, 32767)); };
    std::uint32_t values[] = {coord(topLeft.x()), coord(topLeft.y())};
    // Straight to the server: QWidget::move would also rewrite the size
    // hints on every move, which the window manager then re-reads.
    xcb_configure_window(conn_, xid_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
}

void PetWidget::redraw() {
    drawn_.fill(Qt::transparent);
    {
        QPainter painter(&drawn_);
        paint_(painter);
    }
    // A standing pet looks the same for many frames; sending the same pixels
    // again would only cost the X server and, without a compositor, the
    // window manager that follows the shape.
    bool refresh = refreshes_ > 0;
    if (refresh) --refreshes_;
    if (!refresh && samePixels(drawn_, shown_)) return;
    std::swap(shown_, drawn_);
    if (!composited_) shape_->follow(shown_);
    // Before the first expose there is nothing to paint on; that expose asks
    // for the whole picture. Later the window holds what drawn_ now holds,
    // unless a refresh says it may not.
    if (!mapped_) return;
    if (pixels_->usable())
        pixels_->put(shown_, refresh ? nullptr : &drawn_);
    else
        repaint();  // now, so that the pixels leave with this frame's other changes
}

void PetWidget::setComposited(bool composited) {
    composited_ = composited;
    // A compositor that takes the window over starts from a copy of what lay
    // below it, opaque, and may do so a moment after it announced itself: the
    // picture is sent whole for the next second, changed or not.
    refreshes_ = 60;
    if (composited_)
        shape_->clear();
    else
        shape_->follow(shown_);
    flush();
}

void PetWidget::flush() { xcb_flush(conn_); }

bool PetWidget::event(QEvent* event) {
    bool handled = QWidget::event(event);
    // A repaint Qt started itself (an expose) has just been handed to the X
    // connection; send it now, not when some later X event makes Qt flush.
    if (event->type() == QEvent::UpdateRequest) flush();
    return handled;
}

void PetWidget::shown() {
    if (mapped_) return;
    // The first expose comes once the window manager has taken the window on
    // and watches its input shape.
    mapped_ = true;
    input_->windowMapped();
    flush();
}

bool PetWidget::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_EXPOSE) return false;
    if (reinterpret_cast<xcb_expose_event_t*>(event)->window != xid_) return false;
    // A window cut to a new shape is exposed where it grew, on every frame
    // the figure moves its limbs; those pixels already went with the shape.
    // Other exposes (the first map, a window that covered ours going away)
    // get the whole picture with the next frame. Qt, not told, keeps its own
    // copy of the picture out of it.
    shown();
    refreshes_ = std::max(refreshes_, 1);
    return true;
}

void PetWidget::paintEvent(QPaintEvent*) {
    shown();
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), shown_);
}

}  // namespace kuzo
