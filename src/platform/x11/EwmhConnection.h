#pragma once
// The EWMH atoms of one X connection, interned once in a single batch.
#include <xcb/xcb_ewmh.h>

namespace kuzo {

class EwmhConnection {
public:
    explicit EwmhConnection(xcb_connection_t* conn);
    ~EwmhConnection();
    EwmhConnection(const EwmhConnection&) = delete;
    EwmhConnection& operator=(const EwmhConnection&) = delete;

    xcb_ewmh_connection_t* get() { return &ewmh_; }
    xcb_ewmh_connection_t* operator->() { return &ewmh_; }
    // False when the atoms could not be interned (a broken connection).
    bool ok() const { return ok_; }

private:
    xcb_ewmh_connection_t ewmh_{};
    bool ok_ = false;
};

}  // namespace kuzo
