#pragma once
// Whether a compositing manager runs: it owns the selection _NET_WM_CM_S<n>
// of our screen. XFixes tells us when that owner changes, so a compositor
// that starts or stops while the pet runs is followed at once.
#include <functional>

#include <QAbstractNativeEventFilter>
#include <xcb/xcb.h>

#include "platform/x11/EwmhConnection.h"

namespace kuzo {

class Compositor final : public QAbstractNativeEventFilter {
public:
    // Reads the current owner and watches it; `changed` is called with the
    // new state on every change after construction.
    Compositor(EwmhConnection& ewmh, int screen, xcb_window_t root, std::function<void(bool)> changed);
    ~Compositor() override;

    bool active() const { return active_; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool ownerPresent();

    EwmhConnection& ewmh_;
    int screen_;
    xcb_atom_t selection_ = XCB_NONE;
    std::uint8_t notifyEvent_ = 0;  // 0: XFixes missing, nothing to watch
    std::function<void(bool)> changed_;
    bool active_ = false;
};

}  // namespace kuzo
