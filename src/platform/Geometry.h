#pragma once
// Value types shared by every layer. Coordinates are global points with the
// origin at the bottom left of the primary screen and y growing upward.
#include <algorithm>

namespace kuzo {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

using Vec = Point;  // (dx, dy)

struct Rect {
    double x = 0;
    double y = 0;
    double w = 0;
    double h = 0;

    double minX() const { return x; }
    double maxX() const { return x + w; }
    double minY() const { return y; }
    double maxY() const { return y + h; }

    // Half-open: the left and bottom edges are inside, the right and top edges are not.
    bool contains(Point p) const { return minX() <= p.x && p.x < maxX() && minY() <= p.y && p.y < maxY(); }

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Smallest rectangle holding both; `a` may be the null rectangle (nullopt at the caller).
inline Rect unite(const Rect& a, const Rect& b) {
    double x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    double x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace kuzo
