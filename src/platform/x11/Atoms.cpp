/*
 * Interns every atom that Atoms holds. All requests are sent before any reply is awaited, so the
 * server answers them in one round trip. An atom that is never answered keeps its XCB_NONE
 * default.
 */
#include "platform/x11/Atoms.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/x11/XcbReply.h"

namespace kuzo {

Atoms Atoms::intern(xcb_connection_t* conn) {
    Atoms a;
    // Each name is paired with the field that receives its atom. The cookie at index i belongs to
    // names[i], so both loops depend on this order.
    const std::pair<const char*, xcb_atom_t*> names[] = {
        {"_NET_SUPPORTING_WM_CHECK", &a.netSupportingWmCheck},
        {"_NET_CLIENT_LIST_STACKING", &a.netClientListStacking},
        {"_NET_CURRENT_DESKTOP", &a.netCurrentDesktop},
        {"_NET_WM_PID", &a.netWmPid},
        {"_NET_FRAME_EXTENTS", &a.netFrameExtents},
        {"_NET_WM_WINDOW_OPACITY", &a.netWmWindowOpacity},
        {"_NET_WM_DESKTOP", &a.netWmDesktop},
        {"_NET_WM_STRUT", &a.netWmStrut},
        {"_NET_WM_STRUT_PARTIAL", &a.netWmStrutPartial},
        {"WM_STATE", &a.wmState},
        {"_NET_WM_STATE", &a.netWmState},
        {"_NET_WM_STATE_HIDDEN", &a.netWmStateHidden},
        {"_NET_WM_STATE_ABOVE", &a.netWmStateAbove},
        {"_NET_WM_WINDOW_TYPE", &a.netWmWindowType},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", &a.typeDesktop},
        {"_NET_WM_WINDOW_TYPE_DOCK", &a.typeDock},
        {"_NET_WM_WINDOW_TYPE_TOOLBAR", &a.typeToolbar},
        {"_NET_WM_WINDOW_TYPE_MENU", &a.typeMenu},
        {"_NET_WM_WINDOW_TYPE_UTILITY", &a.typeUtility},
        {"_NET_WM_WINDOW_TYPE_SPLASH", &a.typeSplash},
        {"_NET_WM_WINDOW_TYPE_DIALOG", &a.typeDialog},
        {"_NET_WM_WINDOW_TYPE_NORMAL", &a.typeNormal},
        {"_NET_WM_WINDOW_TYPE_DROPDOWN_MENU", &a.typeDropdownMenu},
        {"_NET_WM_WINDOW_TYPE_POPUP_MENU", &a.typePopupMenu},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", &a.typeTooltip},
        {"_NET_WM_WINDOW_TYPE_NOTIFICATION", &a.typeNotification},
        {"_NET_WM_WINDOW_TYPE_COMBO", &a.typeCombo},
        {"_NET_WM_WINDOW_TYPE_DND", &a.typeDnd},
    };
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(std::size(names));
    for (const auto& [name, slot] : names) {
        // An only_if_exists of 0 asks the server to create any atom it does not know yet.
        cookies.push_back(xcb_intern_atom(conn, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    }
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // When xcbWait yields no reply, the field keeps XCB_NONE.
        if (auto reply = xcbWait(xcb_intern_atom_reply, conn, cookies[i])) *names[i].second = reply->atom;
    }
    return a;
}

}  // namespace kuzo
