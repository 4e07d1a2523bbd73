/*
 * Turns a window's strut property values into reserved rectangles in root pixels and takes those
 * away from a monitor. strutsOf picks the partial or the full form and hands each side to addSide,
 * which cuts the band to the root and drops empty ones; visibleArea then narrows the monitor by
 * every strut that overlaps it.
 */
#include "platform/x11/Struts.h"

#include <algorithm>

namespace kuzo {

namespace {

// One side's reserved band: `thickness` from the root edge, spanning
// [start, end] (inclusive, as EWMH counts) along it.
struct Band {
    // Signed 64-bit, so 32-bit property values and end - start + 1 can neither overflow nor wrap.
    std::int64_t thickness, start, end;
};

void addSide(std::vector<Strut>& out, Side side, Band b, int rootWidth, int rootHeight) {
    bool vertical = side == Side::LEFT || side == Side::RIGHT;
    std::int64_t across = vertical ? rootWidth : rootHeight;  // room for the thickness
    std::int64_t along = vertical ? rootHeight : rootWidth;   // room for the span
    // Example: on a 1920x1080 root, a left strut of thickness 3000 is cut to 1920 and a span of
    // 500..5000 to 500..1079, giving the rectangle {0, 500, 1920, 580}.
    std::int64_t thickness = std::min(b.thickness, across);
    std::int64_t start = std::clamp<std::int64_t>(b.start, 0, along);
    std::int64_t end = std::min(b.end, along - 1);
    // A thickness of 0 reserves nothing; a start at or past the root's length is clamped to that
    // length, beyond the largest end, so it also leaves nothing.
    if (thickness <= 0 || end < start) return;
    int t = static_cast<int>(thickness), s = static_cast<int>(start), len = static_cast<int>(end - start + 1);
    PixelRect area;
    switch (side) {
        case Side::LEFT: area = {0, s, t, len}; break;
        case Side::RIGHT: area = {rootWidth - t, s, t, len}; break;
        case Side::TOP: area = {s, 0, len, t}; break;
        case Side::BOTTOM: area = {s, rootHeight - t, len, t}; break;
    }
    out.push_back({side, area});
}

}  // namespace

std::vector<Strut> strutsOf(const std::vector<std::uint32_t>& partial, const std::vector<std::uint32_t>& full,
                            int rootWidth, int rootHeight) {
    std::vector<Strut> out;
    if (partial.size() >= 12) {
        const auto& p = partial;
        addSide(out, Side::LEFT, {p[0], p[4], p[5]}, rootWidth, rootHeight);
        addSide(out, Side::RIGHT, {p[1], p[6], p[7]}, rootWidth, rootHeight);
        addSide(out, Side::TOP, {p[2], p[8], p[9]}, rootWidth, rootHeight);
        addSide(out, Side::BOTTOM, {p[3], p[10], p[11]}, rootWidth, rootHeight);
    } else if (full.size() >= 4) {
        // The full form reserves each side along its whole length.
        addSide(out, Side::LEFT, {full[0], 0, rootHeight - 1}, rootWidth, rootHeight);
        addSide(out, Side::RIGHT, {full[1], 0, rootHeight - 1}, rootWidth, rootHeight);
        addSide(out, Side::TOP, {full[2], 0, rootWidth - 1}, rootWidth, rootHeight);
        addSide(out, Side::BOTTOM, {full[3], 0, rootWidth - 1}, rootWidth, rootHeight);
    }
    return out;
}

PixelRect visibleArea(const PixelRect& monitor, const std::vector<Strut>& struts) {
    int x0 = monitor.x, y0 = monitor.y, x1 = monitor.maxX(), y1 = monitor.maxY();
    for (const Strut& s : struts) {
        if (!s.area.overlaps(monitor)) continue;
        switch (s.side) {
            case Side::LEFT: x0 = std::max(x0, s.area.maxX()); break;
            // Right and bottom struts pull the far edge in to the strut's near edge; left and top
            // push the near edge past the strut.
            case Side::RIGHT: x1 = std::min(x1, s.area.x); break;
            case Side::TOP: y0 = std::max(y0, s.area.maxY()); break;
            case Side::BOTTOM: y1 = std::min(y1, s.area.y); break;
        }
    }
    // A strut may reach past the far edge; keep the rectangle at its edge
    // with no size rather than inside out.
    x0 = std::min(x0, monitor.maxX());
    y0 = std::min(y0, monitor.maxY());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace kuzo
