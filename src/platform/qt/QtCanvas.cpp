/*
 * Carries out the Canvas drawing calls on a QPainter with y pointing upward. Each shape is built
 * as a QPainterPath and passed to fill or stroke, which read the current Style in style_. Each
 * save pushes that Style onto saved_ alongside the painter's own save, so saves and restores pair
 * one to one, and the destructor unwinds any still open. drawLayer paints into an offscreen image
 * through a nested QtCanvas and then draws that image back.
 */
#include "platform/qt/QtCanvas.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>

#include "platform/qt/FontFace.h"

namespace kuzo {
namespace {

QColor qcolor(const Color& c) { return QColor::fromRgbF(float(c.r), float(c.g), float(c.b), float(c.a)); }

QRectF qrect(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

QPainterPath qpath(const Path& path) {
    QPainterPath q;
    // Winding fill lets overlapping subpaths of one Path fill together, where even-odd would cut
    // holes.
    q.setFillRule(Qt::WindingFill);
    for (const Path::Element& e : path.elements()) {
        switch (e.op) {
            case Path::Op::Move: q.moveTo(e.p.x, e.p.y); break;
            case Path::Op::Line: q.lineTo(e.p.x, e.p.y); break;
            case Path::Op::Quad: q.quadTo(e.ctrl.x, e.ctrl.y, e.p.x, e.p.y); break;
            case Path::Op::Close: q.closeSubpath(); break;
        }
    }
    return q;
}

QPainterPath roundedRect(const Rect& r, double rx, double ry) {
    QPainterPath q;
    // AbsoluteSize makes rx and ry lengths in canvas units rather than percentages of the
    // rectangle.
    q.addRoundedRect(qrect(r), rx, ry, Qt::AbsoluteSize);
    return q;
}

}  // namespace

// The destructor restores the painter state saved here. The flip puts canvas y 0 at the bottom of
// a surface `height` high, so y 10 on a 100-high surface lands 90 below the top.
QtCanvas::QtCanvas(QPainter& painter, double height) : p_(painter) {
    p_.save();
    p_.setRenderHint(QPainter::Antialiasing, true);
    p_.setRenderHint(QPainter::TextAntialiasing, true);
    p_.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // Qt's y grows downward from the top; ours grows upward from the bottom.
    p_.translate(0, height);
    p_.scale(1, -1);
}

QtCanvas::~QtCanvas() {
    // Unbalanced saves must not leak into the painter's next user.
    while (!saved_.empty()) restore();
    p_.restore();
}

void QtCanvas::save() {
    saved_.push_back(style_);
    p_.save();
}

void QtCanvas::restore() {
    // A restore with no matching save is ignored, so the painter's stack is never popped past the
    // constructor's save.
    if (saved_.empty()) return;
    style_ = saved_.back();
    saved_.pop_back();
    p_.restore();
}

void QtCanvas::translate(double dx, double dy) { p_.translate(dx, dy); }

void QtCanvas::scale(double sx, double sy) { p_.scale(sx, sy); }

void QtCanvas::clear(const Rect& r) {
    p_.save();
    // Writing transparent pixels in Source mode clears the same pixels as
    // Clear mode, but Qt takes a much faster road for it.
    p_.setCompositionMode(QPainter::CompositionMode_Source);
    p_.fillRect(qrect(r), Qt::transparent);
    p_.restore();
}

void QtCanvas::fill(const QPainterPath& path, const QBrush& brush) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(brush);
    p_.drawPath(path);
}

void QtCanvas::stroke(const QPainterPath& path) {
    QPen pen(qcolor(style_.stroke));
    pen.setWidthF(style_.width);
    pen.setCapStyle(style_.cap == LineCap::Round ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(style_.join == LineJoin::Round ? Qt::RoundJoin : Qt::MiterJoin);
    pen.setMiterLimit(10);  // the usual 2-D context's limit, not Qt's 2
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    p_.drawPath(path);
}

void QtCanvas::fillEllipse(const Rect& r) {
    QPainterPath q;
    q.addEllipse(qrect(r));
    fill(q, qcolor(style_.fill));
}

void QtCanvas::strokeEllipse(const Rect& r) {
    QPainterPath q;
    q.addEllipse(qrect(r));
    stroke(q);
}

void QtCanvas::fillPath(const Path& p) { fill(qpath(p), qcolor(style_.fill)); }

void QtCanvas::strokePath(const Path& p) { stroke(qpath(p)); }

void QtCanvas::fillRect(const Rect& r) {
    QPainterPath q;
    q.addRect(qrect(r));
    fill(q, qcolor(style_.fill));
}

void QtCanvas::fillRoundedRect(const Rect& r, double rx, double ry) {
    fill(roundedRect(r, rx, ry), qcolor(style_.fill));
}

void QtCanvas::strokeRoundedRect(const Rect& r, double rx, double ry) { stroke(roundedRect(r, rx, ry)); }

void QtCanvas::fillRoundedRectGradient(const Rect& r, double rx, double ry, const Color& top,
                                       const Color& bottom) {
    // With y upward, maxY is the visual top, so the gradient runs from `top` there to `bottom` at
    // minY.
    QLinearGradient g(QPointF(r.x, r.maxY()), QPointF(r.x, r.minY()));
    g.setColorAt(0, qcolor(top));
    g.setColorAt(1, qcolor(bottom));
    fill(roundedRect(r, rx, ry), g);
}

QFont QtCanvas::qfont(const Font& font) const { return qtFont(font, p_.device()->logicalDpiY()); }

TextSize QtCanvas::measureText(const std::string& text, const Font& font) {
    QFontMetricsF m(qfont(font), p_.device());
    return {m.horizontalAdvance(QString::fromStdString(text)), m.height()};
}

void QtCanvas::drawText(const std::string& text, const Font& font, const Color& color, Point at) {
    QFont f = qfont(font);
    QFontMetricsF m(f, p_.device());
    p_.save();
    // Glyphs are laid out downward; turn y back around the text's own corner.
    p_.translate(at.x, at.y);
    p_.scale(1, -1);
    p_.setFont(f);
    p_.setPen(qcolor(color));
    // Under the local flip y grows downward again. Drawing at -descent puts the baseline that far
    // above `at`, so `at` marks the bottom of the descenders.
    p_.drawText(QPointF(0, -m.descent()), QString::fromStdString(text));
    p_.restore();
}

void QtCanvas::drawLayer(const Rect& r, const std::function<void(Canvas&)>& paint) {
    // The layer gets as many pixels per unit as this canvas has where it lands,
    // so a scaled or high-density canvas keeps its detail.
    QTransform t = p_.deviceTransform();
    // The density is the length of the longer transformed unit axis, floored at 1e-6 so it is
    // never zero. A layer 10 by 5 units on a canvas scaled by 2 gets a 20 by 10 pixel image.
    double density = std::max({std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()), 1e-6});
    QImage layer(std::max(1, int(std::ceil(r.w * density))), std::max(1, int(std::ceil(r.h * density))),
                 QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(density);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        // The nested canvas and its painter are destroyed at the end of this block, which finishes
        // painting before the image is drawn.
        QtCanvas lc(lp, r.h);
        paint(lc);
    }
    p_.save();
    // The image's first row is its top, so it is placed from r's top edge with y flipped back
    // down.
    p_.translate(r.x, r.maxY());
    p_.scale(1, -1);
    p_.drawImage(QRectF(0, 0, r.w, r.h), layer);
    p_.restore();
}

}  // namespace kuzo
