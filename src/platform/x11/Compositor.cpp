/*
 * Tracks whether the screen's compositing-manager selection has an owner. The constructor reads
 * the owner once. Where XFixes is present, it also asks for owner-change events and installs
 * itself as a Qt native event filter. Each matching notify rereads the owner and calls changed_
 * only when the state flips. Without XFixes, active_ keeps the value read at construction.
 */
#include "platform/x11/Compositor.h"

#include <cstdlib>

#include <QCoreApplication>
#include <xcb/xfixes.h>

namespace kuzo {

Compositor::Compositor(EwmhConnection& ewmh, int screen, xcb_window_t root, std::function<void(bool)> changed)
    : ewmh_(ewmh), screen_(screen), changed_(std::move(changed)) {
    // A failed EWMH setup or an out-of-range screen leaves selection_ at XCB_NONE, notifyEvent_ at
    // 0 and active_ false, with no filter installed.
    if (!ewmh_.ok() || screen_ < 0 || screen_ >= ewmh_->nb_screens) return;
    selection_ = ewmh_->_NET_WM_CM_Sn[screen_];
    xcb_connection_t* conn = ewmh_->connection;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &xcb_xfixes_id);
    if (ext && ext->present) {
        // Selection events need the client to have announced its XFixes version.
        std::free(xcb_xfixes_query_version_reply(conn, xcb_xfixes_query_version(conn, 5, 0), nullptr));
        xcb_xfixes_select_selection_input(conn, root, selection_,
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
        // XFixes event codes are offsets from the extension's first event code on this server, so
        // the notify code is computed here.
        notifyEvent_ = ext->first_event + XCB_XFIXES_SELECTION_NOTIFY;
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    active_ = ownerPresent();
}

Compositor::~Compositor() {
    if (notifyEvent_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool Compositor::ownerPresent() {
    xcb_window_t owner = XCB_NONE;
    // A failed owner request counts as no compositor.
    if (!xcb_ewmh_get_wm_cm_owner_reply(ewmh_.get(), xcb_ewmh_get_wm_cm_owner(ewmh_.get(), screen_), &owner, nullptr))
        return false;
    return owner != XCB_NONE;
}

bool Compositor::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    // The high bit marks events sent by another client; masking it accepts those as well.
    if ((event->response_type & 0x7F) != notifyEvent_) return false;
    auto* notify = reinterpret_cast<xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    // Ask the server rather than trust the event: a destroyed owner may
    // already have a successor.
    bool now = ownerPresent();
    if (now != active_) {
        active_ = now;
        if (changed_) changed_(active_);
    }
    return false;  // Qt watches this selection too
}

}  // namespace kuzo
