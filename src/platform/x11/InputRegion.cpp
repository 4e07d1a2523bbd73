/*
 * Switches a window's input shape between an empty XFixes region and no region. applied_ starts
 * unset, so the first mapping always tries to send the wish.
 */
#include "platform/x11/InputRegion.h"

#include <cstdlib>

#include <xcb/shape.h>

namespace kuzo {

InputRegion::InputRegion(xcb_connection_t* conn, xcb_window_t window) : conn_(conn), window_(window) {
    // XFixes answers region requests only to a client that announced the
    // version it speaks; regions and window shape regions need version 2.
    auto* version = xcb_xfixes_query_version_reply(conn_, xcb_xfixes_query_version(conn_, 5, 0), nullptr);
    bool usable = version && version->major_version >= 2;
    std::free(version);
    // Without XFixes 2, no region is made and empty_ stays XCB_NONE. apply then does nothing, so
    // the window keeps its usual input shape.
    if (!usable) return;
    empty_ = xcb_generate_id(conn_);
    xcb_xfixes_create_region(conn_, empty_, 0, nullptr);
}

InputRegion::~InputRegion() {
    if (empty_ != XCB_NONE) {
        xcb_xfixes_destroy_region(conn_, empty_);
        xcb_flush(conn_);
    }
}

void InputRegion::setPassThrough(bool passThrough) {
    wanted_ = passThrough;
    if (mapped_ && applied_ != wanted_) apply();
}

void InputRegion::windowMapped() {
    mapped_ = true;
    if (applied_ != wanted_) apply();
}

void InputRegion::apply() {
    if (empty_ == XCB_NONE) return;
    xcb_xfixes_set_window_shape_region(conn_, window_, XCB_SHAPE_SK_INPUT, 0, 0,
                                       wanted_ ? empty_ : xcb_xfixes_region_t{XCB_XFIXES_REGION_NONE});
    applied_ = wanted_;
}

}  // namespace kuzo
