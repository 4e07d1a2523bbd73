#include "platform/x11/WindowHints.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb_icccm.h>

namespace kuzo {

namespace {

constexpr std::uint32_t ALL_DESKTOPS = 0xFFFFFFFF;

xcb_atom_t internAtom(xcb_connection_t* conn, const char* name) {
    auto* reply = xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
    std::free(reply);
    return atom;
}

// Qt announces WM_TAKE_FOCUS even for a window that accepts no focus; with it
// a window manager hands the window focus on a click ("globally active").
// Without it, and with WM_HINTS input false, the window is "no input".
void dropTakeFocus(EwmhConnection& ewmh, xcb_window_t window) {
    xcb_connection_t* conn = ewmh->connection;
    xcb_atom_t takeFocus = internAtom(conn, "WM_TAKE_FOCUS");
    xcb_icccm_get_wm_protocols_reply_t protocols;
    if (!xcb_icccm_get_wm_protocols_reply(conn, xcb_icccm_get_wm_protocols(conn, window, ewmh->WM_PROTOCOLS),
                                          &protocols, nullptr))
        return;
    std::vector<xcb_atom_t> kept(protocols.atoms, protocols.atoms + protocols.atoms_len);
    xcb_icccm_get_wm_protocols_reply_wipe(&protocols);
    auto end = std::remove(kept.begin(), kept.end(), takeFocus);
    if (end == kept.end()) return;
    kept.erase(end, kept.end());
    xcb_icccm_set_wm_protocols(conn, window, ewmh->WM_PROTOCOLS, std::uint32_t(kept.size()), kept.data());
}

// Compositors that draw shadows leave out windows that draw their own
// (client-side decorations announce theirs in _GTK_FRAME_EXTENTS); ours has
// none, where a rectangular shadow around the see-through window would show.
void announceNoShadow(xcb_connection_t* conn, xcb_window_t window) {
    xcb_atom_t extents = internAtom(conn, "_GTK_FRAME_EXTENTS");
    if (extents == XCB_NONE) return;
    std::array<std::uint32_t, 4> none = {0, 0, 0, 0};
    xcb_change_property(conn, XCB_PROP_MODE_REPLACE, window, extents, XCB_ATOM_CARDINAL, 32, none.size(), none.data());
}

}  // namespace

void setPetWindowHints(EwmhConnection& ewmh, xcb_window_t window) {
    if (!ewmh.ok()) return;
    std::array<xcb_atom_t, 4> states = {ewmh->_NET_WM_STATE_ABOVE, ewmh->_NET_WM_STATE_STICKY,
                                        ewmh->_NET_WM_STATE_SKIP_TASKBAR, ewmh->_NET_WM_STATE_SKIP_PAGER};
    // Qt merges its own states (it adds ABOVE for stay-on-top) into what is
    // already there when it maps the window, so these survive the show.
    xcb_ewmh_set_wm_state(ewmh.get(), window, states.size(), states.data());
    xcb_ewmh_set_wm_desktop(ewmh.get(), window, ALL_DESKTOPS);
    dropTakeFocus(ewmh, window);
    announceNoShadow(ewmh->connection, window);
    xcb_flush(ewmh->connection);
}

}  // namespace kuzo
