/*
 * Turns a picture's alpha into X Shape rectangles and sets the window's bounding shape from them.
 * opaqueRects scans each row into runs and merges identical consecutive rows into taller bands,
 * the YX-banded order the request declares; follow sends a shape only when the rectangles changed,
 * and clear drops the shape so the window is plain again.
 */
#include "platform/x11/WindowShape.h"

#include <algorithm>
#include <cstdint>

#include <xcb/shape.h>

namespace kuzo {

namespace {

// Pixels at least half opaque are kept: fainter anti-aliasing fringes would
// show as dark specks against a black backdrop.
constexpr std::uint32_t MIN_ALPHA = 0x80;

bool sameRuns(const xcb_rectangle_t* band, std::size_t n, const xcb_rectangle_t* row, std::size_t m) {
    if (n != m) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (band[i].x != row[i].x || band[i].width != row[i].width) return false;
    return true;
}

bool sameRect(const xcb_rectangle_t& a, const xcb_rectangle_t& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

void opaqueRects(const QImage& src, std::vector<xcb_rectangle_t>& out) {
    out.clear();
    std::size_t bandStart = 0;  // first rectangle of the current band
    for (int y = 0; y < src.height(); ++y) {
        const auto* px = reinterpret_cast<const std::uint32_t*>(src.constScanLine(y));
        std::size_t rowStart = out.size();
        for (int x = 0; x < src.width();) {
            // Alpha is the top byte of each 32-bit pixel, so the image is read as ARGB32 words.
            if ((px[x] >> 24) < MIN_ALPHA) {
                ++x;
                continue;
            }
            int x0 = x;
            while (x < src.width() && (px[x] >> 24) >= MIN_ALPHA) ++x;
            out.push_back({static_cast<std::int16_t>(x0), static_cast<std::int16_t>(y),
                           static_cast<std::uint16_t>(x - x0), 1});
        }
        std::size_t rowLen = out.size() - rowStart;
        std::size_t bandLen = rowStart - bandStart;
        // The band continues only if its rectangles end right at this row; a row with no runs ends
        // it, since the next row then sees a band length of 0. Example: rows 0 to 2, each with one
        // run over x 4..9, become the one rectangle {4, 0, 6, 3}.
        bool continues = bandLen > 0 && out[bandStart].y + out[bandStart].height == y;
        if (continues && sameRuns(&out[bandStart], bandLen, &out[rowStart], rowLen)) {
            // The row repeats the band above: grow the band instead.
            for (std::size_t i = bandStart; i < rowStart; ++i) ++out[i].height;
            out.resize(rowStart);
        } else {
            bandStart = rowStart;
        }
    }
}

void WindowShape::follow(const QImage& image) {
    opaqueRects(image, next_);
    // The first call always sends, since shaped_ starts false; clear resets it, so the next follow
    // sends again.
    if (shaped_ && std::equal(next_.begin(), next_.end(), rects_.begin(), rects_.end(), sameRect)) return;
    std::swap(rects_, next_);
    xcb_shape_rectangles(conn_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED, window_, 0, 0,
                         static_cast<std::uint32_t>(rects_.size()), rects_.data());
    shaped_ = true;
}

void WindowShape::clear() {
    if (!shaped_) return;
    // A mask of None removes the bounding shape, leaving the window whole.
    xcb_shape_mask(conn_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, window_, 0, 0, XCB_NONE);
    shaped_ = false;
    rects_.clear();
}

}  // namespace kuzo
