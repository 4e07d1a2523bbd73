#include <cstdlib>
#include <iostream>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <xcb/xcb.h>

#include "app/App.h"
#include "app/Entry.h"

namespace kuzo {

namespace {

// Qt aborts the process when it cannot reach its display, so ask X first and
// say plainly what is missing.
bool displayReachable() {
    xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
    bool ok = !xcb_connection_has_error(conn);
    xcb_disconnect(conn);
    return ok;
}

// The X screen that DISPLAY names (the N of host:D.N), 0 when it names none.
int displayScreen() {
    char* host = nullptr;
    int display = 0, screen = 0;
    if (!xcb_parse_display(nullptr, &host, &display, &screen)) return 0;
    std::free(host);
    return screen;
}

}  // namespace

int runPet(int argc, char** argv) {
    // Kuzo speaks X11 only: on a Wayland desktop (even one that asks Qt for
    // Wayland in its environment) this selects XWayland.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!displayReachable()) {
        const char* display = std::getenv("DISPLAY");
        std::cerr << "kuzo: cannot open the X display"
                  << (display && *display ? std::string(" ") + display : std::string(" (DISPLAY is not set)"))
                  << "; Kuzo needs an X11 session (Xorg, or XWayland)\n";
        return 1;
    }

    QApplication qapp(argc, argv);
    auto* x11 = qapp.nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) {
        std::cerr << "kuzo: Qt could not start on X11; Kuzo needs an X11 session (Xorg, or XWayland)\n";
        return 1;
    }

    // Device pixels per point: 2 under QT_SCALE_FACTOR=2, so that Kuzo keeps
    // his size in points on a dense screen.
    QScreen* primary = QGuiApplication::primaryScreen();
    App app(x11->connection(), displayScreen(), primary ? primary->devicePixelRatio() : 1.0);
    QTimer::singleShot(0, &qapp, [&app] { app.applicationDidFinishLaunching(); });
    return qapp.exec();
}

}  // namespace kuzo
