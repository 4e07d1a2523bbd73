#pragma once
// The drawing vocabulary on a QPainter: y upward, one canvas unit per point of
// the painted surface (a device-pixel ratio only adds detail).
#include <vector>

#include <QPainter>

#include "platform/Canvas.h"

namespace kuzo {

class QtCanvas : public Canvas {
public:
    // Paints on an active painter whose surface is `height` points high. The
    // painter's state is restored when the canvas goes.
    QtCanvas(QPainter& painter, double height);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void save() override;
    void restore() override;
    void translate(double dx, double dy) override;
    void scale(double sx, double sy) override;
    void clear(const Rect& r) override;

    void setLineCap(LineCap cap) override { style_.cap = cap; }
    void setLineJoin(LineJoin join) override { style_.join = join; }
    void setLineWidth(double w) override { style_.width = w; }
    void setStrokeColor(const Color& c) override { style_.stroke = c; }
    void setFillColor(const Color& c) override { style_.fill = c; }

    void fillEllipse(const Rect& r) override;
    void strokeEllipse(const Rect& r) override;
    void fillPath(const Path& p) override;
    void strokePath(const Path& p) override;
    void fillRect(const Rect& r) override;
    void fillRoundedRect(const Rect& r, double rx, double ry) override;
    void strokeRoundedRect(const Rect& r, double rx, double ry) override;
    void fillRoundedRectGradient(const Rect& r, double rx, double ry, const Color& top,
                                 const Color& bottom) override;

    TextSize measureText(const std::string& text, const Font& font) override;
    void drawText(const std::string& text, const Font& font, const Color& color, Point at) override;

    void drawLayer(const Rect& r, const std::function<void(Canvas&)>& paint) override;

private:
    // What a save keeps besides the painter's transform; the defaults are the
    // usual 2-D context's: black, width 1, butt caps, miter joins.
    struct Style {
        Color stroke{0, 0, 0, 1};
        Color fill{0, 0, 0, 1};
        double width = 1;
        LineCap cap = LineCap::Butt;
        LineJoin join = LineJoin::Miter;
    };

    void fill(const QPainterPath& path, const QBrush& brush);
    void stroke(const QPainterPath& path);
    QFont qfont(const Font& font) const;

    QPainter& p_;
    Style style_;
    std::vector<Style> saved_;
};

}  // namespace kuzo
