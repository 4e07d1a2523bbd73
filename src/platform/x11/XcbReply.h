#pragma once
// Ownership of xcb replies and errors: every reply is freed by its holder.
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace kuzo {

struct XcbFree {
    void operator()(void* p) const { std::free(p); }
};

template <class T>
using XcbReply = std::unique_ptr<T, XcbFree>;

// Waits for the reply to `cookie`. An error (a window that vanished, a
// missing extension) gives a null reply; the error is taken here so that it
// never reaches the connection's event queue, which on a shared connection
// belongs to the toolkit.
template <class Reply, class Cookie>
XcbReply<Reply> xcbWait(Reply* (*replyFn)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                        xcb_connection_t* conn, Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    XcbReply<Reply> reply(replyFn(conn, cookie, &error));
    XcbReply<xcb_generic_error_t> dropped(error);
    return reply;
}

}  // namespace kuzo
