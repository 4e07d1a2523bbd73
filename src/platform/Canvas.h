#pragma once
// A small 2-D drawing vocabulary, y growing upward, that a backend implements
// (QPainter on an image for the screen and the snapshot; a recorder in tests).
#include <functional>
#include <string>
#include <vector>

#include "platform/Geometry.h"

namespace kuzo {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Opaque colour from red, green and blue between 0 and 1.
constexpr Color rgb(double r, double g, double b) { return {r, g, b, 1.0}; }

// A path built once and then filled or stroked; a figure is open unless closed.
class Path {
public:
    enum class Op { Move, Line, Quad, Close };
    struct Element {
        Op op;
        Point p;      // end point (unused for Close)
        Point ctrl;   // control point of Quad
    };

    Path& moveTo(Point p) { els_.push_back({Op::Move, p, {}}); return *this; }
    Path& lineTo(Point p) { els_.push_back({Op::Line, p, {}}); return *this; }
    Path& quadTo(Point ctrl, Point p) { els_.push_back({Op::Quad, p, ctrl}); return *this; }
    Path& close() { els_.push_back({Op::Close, {}, {}}); return *this; }

    const std::vector<Element>& elements() const { return els_; }

private:
    std::vector<Element> els_;
};

enum class LineCap { Butt, Round };
enum class LineJoin { Miter, Round };

// A font asked for by name; a backend without that face uses its fallback
// bold face of the same size.
struct Font {
    std::string name;
    double size = 12;
};

struct TextSize {
    double w = 0;
    double h = 0;
};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void translate(double dx, double dy) = 0;
    virtual void scale(double sx, double sy) = 0;
    // Sets the pixels of the rectangle to fully transparent.
    virtual void clear(const Rect& r) = 0;

    virtual void setLineCap(LineCap cap) = 0;
    virtual void setLineJoin(LineJoin join) = 0;
    virtual void setLineWidth(double w) = 0;
    virtual void setStrokeColor(const Color& c) = 0;
    virtual void setFillColor(const Color& c) = 0;

    // The ellipse inscribed in the rectangle.
    virtual void fillEllipse(const Rect& r) = 0;
    virtual void strokeEllipse(const Rect& r) = 0;
    // Non-zero winding; open figures are closed implicitly for filling.
    virtual void fillPath(const Path& p) = 0;
    virtual void strokePath(const Path& p) = 0;
    virtual void fillRect(const Rect& r) = 0;
    virtual void fillRoundedRect(const Rect& r, double rx, double ry) = 0;
    virtual void strokeRoundedRect(const Rect& r, double rx, double ry) = 0;
    // Fills the rounded rectangle with a linear gradient from `top` along its
    // top edge to `bottom` along its bottom edge.
    virtual void fillRoundedRectGradient(const Rect& r, double rx, double ry, const Color& top,
                                         const Color& bottom) = 0;

    // Text as one line: its measured box, and drawing it with the box's
    // lower-left corner at `at`.
    virtual TextSize measureText(const std::string& text, const Font& font) = 0;
    virtual void drawText(const std::string& text, const Font& font, const Color& color, Point at) = 0;

    // Paints onto a fresh, fully transparent layer of the rectangle's size
    // (origin at the layer's lower-left corner, y upward) and then draws the
    // layer over this canvas at the rectangle. What `paint` clears stays
    // limited to the layer, so a view that clears its bounds can be placed on
    // a background.
    virtual void drawLayer(const Rect& r, const std::function<void(Canvas&)>& paint) = 0;
};

}  // namespace kuzo
