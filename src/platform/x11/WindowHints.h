#pragma once
// The pet window's standing with the window manager, written as properties
// before the window is first mapped: a manager reads them when it takes the
// window on, and changing Qt's window flags later would remap the window and
// lose them.
#include <xcb/xcb.h>

#include "platform/x11/EwmhConnection.h"

namespace kuzo {

// Above ordinary windows, on every desktop, out of taskbars and pagers,
// never focused, and without a compositor's shadow.
void setPetWindowHints(EwmhConnection& ewmh, xcb_window_t window);

}  // namespace kuzo
