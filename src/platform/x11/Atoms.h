#pragma once
// The atoms the desktop reader asks about, interned once per connection.
#include <xcb/xcb.h>

namespace kuzo {

struct Atoms {
    // Window manager and root window.
    xcb_atom_t netSupportingWmCheck = XCB_NONE;
    xcb_atom_t netClientListStacking = XCB_NONE;
    xcb_atom_t netCurrentDesktop = XCB_NONE;
    // Per client.
    xcb_atom_t netWmPid = XCB_NONE;
    xcb_atom_t netFrameExtents = XCB_NONE;
    xcb_atom_t netWmWindowOpacity = XCB_NONE;
    xcb_atom_t netWmDesktop = XCB_NONE;
    xcb_atom_t netWmStrut = XCB_NONE;
    xcb_atom_t netWmStrutPartial = XCB_NONE;
    xcb_atom_t wmState = XCB_NONE;
    xcb_atom_t netWmState = XCB_NONE;
    xcb_atom_t netWmStateHidden = XCB_NONE;
    xcb_atom_t netWmStateAbove = XCB_NONE;
    xcb_atom_t netWmWindowType = XCB_NONE;
    xcb_atom_t typeDesktop = XCB_NONE;
    xcb_atom_t typeDock = XCB_NONE;
    xcb_atom_t typeToolbar = XCB_NONE;
    xcb_atom_t typeMenu = XCB_NONE;
    xcb_atom_t typeUtility = XCB_NONE;
    xcb_atom_t typeSplash = XCB_NONE;
    xcb_atom_t typeDialog = XCB_NONE;
    xcb_atom_t typeNormal = XCB_NONE;
    xcb_atom_t typeDropdownMenu = XCB_NONE;
    xcb_atom_t typePopupMenu = XCB_NONE;
    xcb_atom_t typeTooltip = XCB_NONE;
    xcb_atom_t typeNotification = XCB_NONE;
    xcb_atom_t typeCombo = XCB_NONE;
    xcb_atom_t typeDnd = XCB_NONE;

    // Interns every atom in one round trip. An atom the server would not
    // intern stays XCB_NONE, which matches no property value.
    static Atoms intern(xcb_connection_t* conn);
};

}  // namespace kuzo
