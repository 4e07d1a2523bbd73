#include "platform/x11/WindowPixels.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>

namespace kuzo {

namespace {

constexpr std::uint32_t PUT_IMAGE_HEADER = 24;
// The X server reads requests into a 16 KiB buffer; a larger request makes it
// grow the buffer and shrink it again afterwards, which on every frame costs
// more than the extra request headers.
constexpr std::uint32_t SERVER_BUFFER = 16384;

// ZPixmap images of this depth take 32 bits a pixel on this server.
bool thirtyTwoBitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == depth) return it.data->bits_per_pixel == 32;
    return false;
}

}  // namespace

WindowPixels::WindowPixels(xcb_connection_t* conn, xcb_window_t window) : conn_(conn), window_(window) {
    const xcb_setup_t* setup = xcb_get_setup(conn_);
    std::uint8_t order = std::endian::native == std::endian::little ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST;
    if (!setup || setup->image_byte_order != order) return;
    auto* geometry = xcb_get_geometry_reply(conn_, xcb_get_geometry(conn_, window_), nullptr);
    if (!geometry) return;
    depth_ = geometry->depth;
    std::free(geometry);
    // 0xAARRGGBB words: an ARGB visual reads all of it, a 24-bit one ignores
    // the alpha byte.
    if ((depth_ != 32 && depth_ != 24) || !thirtyTwoBitsPerPixel(setup, depth_)) return;
    maxBytes_ = std::min(SERVER_BUFFER, xcb_get_maximum_request_length(conn_) * 4) - PUT_IMAGE_HEADER;
    gc_ = xcb_generate_id(conn_);
    xcb_create_gc(conn_, gc_, window_, 0, nullptr);
}

WindowPixels::~WindowPixels() {
    if (gc_ != XCB_NONE) xcb_free_gc(conn_, gc_);
}

void WindowPixels::put(const QImage& image, const QImage* before) {
    if (!usable() || image.isNull()) return;
    const int h = image.height();
    const auto bpl = static_cast<std::uint32_t>(image.bytesPerLine());
    const bool comparable = before && before->size() == image.size() && before->bytesPerLine() == image.bytesPerLine();
    auto same = [&](int y) { return comparable && std::memcmp(image.constScanLine(y), before->constScanLine(y), bpl) == 0; };
    int first = 0;
    while (first < h && same(first)) ++first;
    int last = h;
    while (last > first && same(last - 1)) --last;
    const int chunk = std::max(1, static_cast<int>(maxBytes_ / bpl));
    for (int y = first; y < last; y += chunk) {
        int rows = std::min(chunk, last - y);
        xcb_put_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, gc_, static_cast<std::uint16_t>(image.width()),
                      static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(y), 0, depth_,
                      static_cast<std::uint32_t>(rows) * bpl, image.constScanLine(y));
    }
}

}  // namespace kuzo
