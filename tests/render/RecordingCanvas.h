#pragma once
// A canvas that keeps every drawing call with its arguments, the transform and
// the style in force, so tests can check where things land and in what order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"

namespace kuzo::test {

// x' = a·x + c·y + e, y' = b·x + d·y + f
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
};

struct Style {
    Color stroke{0, 0, 0, 1};
    Color fill{0, 0, 0, 1};
    double width = 1;
    LineCap cap = LineCap::Butt;
    LineJoin join = LineJoin::Miter;
};

struct Call {
    std::string op;  // the Canvas method's name
    Affine m;        // transform in force
    Style style;     // style in force
    Rect rect;       // ellipses, rectangles, clear, layer
    double rx = 0, ry = 0;
    Path path;
    Color top, bottom;  // gradient
    std::string text;
    Font font;
    Color color;  // text colour
    Point at;     // text corner
    std::vector<Call> layer;  // what a drawLayer painted, in the layer's own coordinates

    // The colour the call paints with: fill for fills, stroke for strokes.
    Color paint() const;
};

class RecordingCanvas : public Canvas {
public:
    std::vector<Call> calls;
    // How wide and high a line of text measures; a test sets what it needs.
    std::function<TextSize(const std::string&, const Font&)> measure = [](const std::string& s, const Font& f) {
        return TextSize{0.5 * f.size * static_cast<double>(s.size()), 1.25 * f.size};
    };
    int depth() const { return static_cast<int>(stack_.size()); }

    void save() override { stack_.push_back({m_, style_}); }
    void restore() override {
        if (stack_.empty()) return;
        m_ = stack_.back().m;
        style_ = stack_.back().style;
        stack_.pop_back();
    }
    void translate(double dx, double dy) override {
        m_.e += m_.a * dx + m_.c * dy;
        m_.f += m_.b * dx + m_.d * dy;
    }
    void scale(double sx, double sy) override {
        m_.a *= sx;
        m_.b *= sx;
        m_.c *= sy;
        m_.d *= sy;
    }
    void clear(const Rect& r) override { add("clear").rect = r; }

    void setLineCap(LineCap cap) override { style_.cap = cap; }
    void setLineJoin(LineJoin join) override { style_.join = join; }
    void setLineWidth(double w) override { style_.width = w; }
    void setStrokeColor(const Color& c) override { style_.stroke = c; }
    void setFillColor(const Color& c) override { style_.fill = c; }

    void fillEllipse(const Rect& r) override { add("fillEllipse").rect = r; }
    void strokeEllipse(const Rect& r) override { add("strokeEllipse").rect = r; }
    void fillPath(const Path& p) override { add("fillPath").path = p; }
    void strokePath(const Path& p) override { add("strokePath").path = p; }
    void fillRect(const Rect& r) override { add("fillRect").rect = r; }
    void fillRoundedRect(const Rect& r, double rx, double ry) override { rounded("fillRoundedRect", r, rx, ry); }
    void strokeRoundedRect(const Rect& r, double rx, double ry) override {
        rounded("strokeRoundedRect", r, rx, ry);
    }
    void fillRoundedRectGradient(const Rect& r, double rx, double ry, const Color& top,
                                 const Color& bottom) override {
        Call& c = rounded("fillRoundedRectGradient", r, rx, ry);
        c.top = top;
        c.bottom = bottom;
    }

    TextSize measureText(const std::string& text, const Font& font) override { return measure(text, font); }
    void drawText(const std::string& text, const Font& font, const Color& color, Point at) override {
        Call& c = add("drawText");
        c.text = text;
        c.font = font;
        c.color = color;
        c.at = at;
    }

    void drawLayer(const Rect& r, const std::function<void(Canvas&)>& paint) override {
        RecordingCanvas inner;
        inner.measure = measure;
        paint(inner);
        Call& c = add("drawLayer");
        c.rect = r;
        c.layer = std::move(inner.calls);
    }

private:
    struct Saved {
        Affine m;
        Style style;
    };

    Call& add(const char* op) {
        Call c;
        c.op = op;
        c.m = m_;
        c.style = style_;
        calls.push_back(std::move(c));
        return calls.back();
    }
    Call& rounded(const char* op, const Rect& r, double rx, double ry) {
        Call& c = add(op);
        c.rect = r;
        c.rx = rx;
        c.ry = ry;
        return c;
    }

    Affine m_;
    Style style_;
    std::vector<Saved> stack_;
};

inline Color Call::paint() const {
    if (op == "drawText") return color;
    if (op.rfind("stroke", 0) == 0) return style.stroke;
    return style.fill;
}

}  // namespace kuzo::test
