#pragma once
// Conversion between root window pixels (top-left origin, y down) and the
// core's points (origin at the bottom left of the primary monitor, y up).
#include "platform/Geometry.h"
#include "platform/x11/PixelRect.h"

namespace kuzo {

class PointSpace {
public:
    PointSpace() = default;
    // `scale` is device pixels per point; anything not above 0 counts as 1,
    // so that a bad setting cannot divide by zero.
    PointSpace(PixelRect primary, double scale) : primary_(primary), scale_(scale > 0 ? scale : 1.0) {}

    double scale() const { return scale_; }
    const PixelRect& primary() const { return primary_; }

    Point toPoints(Point px) const {
        return {(px.x - primary_.x) / scale_, (primary_.maxY() - px.y) / scale_};
    }
    Point toRootPixels(Point pt) const {
        return {primary_.x + pt.x * scale_, primary_.maxY() - pt.y * scale_};
    }
    // A screen or visible frame: bottom-left origin.
    Rect frame(const PixelRect& r) const {
        return {(r.x - primary_.x) / scale_, double(primary_.maxY() - r.maxY()) / scale_, r.w / scale_,
                r.h / scale_};
    }
    // Window bounds as the window records carry them: top-left origin of the
    // primary monitor, y down.
    Rect topLeftBounds(const PixelRect& r) const {
        return {(r.x - primary_.x) / scale_, (r.y - primary_.y) / scale_, r.w / scale_, r.h / scale_};
    }

private:
    PixelRect primary_;
    double scale_ = 1.0;
};

}  // namespace kuzo
