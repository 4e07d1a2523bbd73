#pragma once
// A rectangle in root window pixels: top-left origin, y down, as X gives it.
#include <algorithm>

namespace kuzo {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    int maxX() const { return x + w; }
    int maxY() const { return y + h; }
    bool contains(int px, int py) const { return x <= px && px < maxX() && y <= py && py < maxY(); }
    // True when the two share at least one pixel.
    bool overlaps(const PixelRect& o) const {
        return x < o.maxX() && o.x < maxX() && y < o.maxY() && o.y < maxY();
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace kuzo
