/*
 * Sets up the EWMH atoms for one connection; only a setup that succeeded is wiped on destruction.
 */
#include "platform/x11/EwmhConnection.h"

namespace kuzo {

EwmhConnection::EwmhConnection(xcb_connection_t* conn) {
    xcb_intern_atom_cookie_t* cookies = xcb_ewmh_init_atoms(conn, &ewmh_);
    ok_ = cookies && xcb_ewmh_init_atoms_replies(&ewmh_, cookies, nullptr);
}

EwmhConnection::~EwmhConnection() {
    if (ok_) xcb_ewmh_connection_wipe(&ewmh_);
}

}  // namespace kuzo
