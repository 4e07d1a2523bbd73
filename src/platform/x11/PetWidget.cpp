#include "platform/x11/PetWidget.h"

#include <cmath>

#include <QPainter>
#include <QWindow>

#include "platform/x11/WindowHints.h"

namespace kuzo {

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

    qreal dpr = windowHandle()->devicePixelRatio();
    image_ = QImage(QSize(static_cast<int>(std::lround(points.width() * dpr)),
                          static_cast<int>(std::lround(points.height() * dpr))),
                    QImage::Format_ARGB32_Premultiplied);
    image_.setDevicePixelRatio(dpr);
    image_.fill(Qt::transparent);
}

PetWidget::~PetWidget() = default;

void PetWidget::setIgnoresMouseEvents(bool ignore) { input_->setPassThrough(ignore); }

void PetWidget::setFrameOrigin(Point origin) {
    // X places a window by its top-left corner.
    QPoint topLeft = toRoot_({origin.x, origin.y + height()});
    if (placed_ == topLeft) return;
    placed_ = topLeft;
    std::uint32_t values[] = {static_cast<std::uint32_t>(topLeft.x()), static_cast<std::uint32_t>(topLeft.y())};
    // Straight to the server: QWidget::move would also rewrite the size
    // hints on every move, which the window manager then re-reads.
    xcb_configure_window(conn_, xid_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(conn_);
}

void PetWidget::redraw() {
    image_.fill(Qt::transparent);
    {
        QPainter painter(&image_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        paint_(painter);
    }
    if (!composited_) shape_->follow(image_);
    update();
}

void PetWidget::setComposited(bool composited) {
    composited_ = composited;
    if (composited_)
        shape_->clear();
    else
        shape_->follow(image_);
}

bool PetWidget::event(QEvent* event) {
    bool handled = QWidget::event(event);
    // The repaint has just been handed to the X connection; send it now, not
    // when some later X event happens to make Qt flush.
    if (event->type() == QEvent::UpdateRequest) xcb_flush(conn_);
    return handled;
}

void PetWidget::paintEvent(QPaintEvent*) {
    if (!mapped_) {
        // The first paint follows the first expose, so the window manager has
        // taken the window on and watches its input shape from now on.
        mapped_ = true;
        input_->windowMapped();
    }
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QPoint(0, 0), image_);
}

}  // namespace kuzo
