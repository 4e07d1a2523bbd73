#pragma once
// The application: builds the pet, its window and the 60 Hz heartbeat once
// the event loop runs, and owns them until the process ends.
#include <memory>

#include <xcb/xcb.h>

#include "pet/KuzoView.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/posix/SteadyClock.h"
#include "platform/x11/Compositor.h"
#include "platform/x11/DesktopWorkspace.h"
#include "platform/x11/EwmhConnection.h"
#include "platform/x11/FrameTimer.h"
#include "platform/x11/PetWidget.h"
#include "platform/x11/X11Desktop.h"

namespace kuzo {

// Sounds come with feeding; until then the pet is silent.
class SilentSounds final : public Sounds {
public:
    void play(const std::string&) override {}
};

class App {
public:
    // `conn` is Qt's own connection to the X server, `screen` its X screen,
    // `scale` device pixels per point.
    App(xcb_connection_t* conn, int screen, double scale);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Runs once, from the event loop, when the application has started.
    void applicationDidFinishLaunching();

    std::shared_ptr<PetWidget> win;
    std::unique_ptr<KuzoView> view;
    // The status item and its menu, the pet's mouse handling and file drops
    // hook in here, once they exist.

private:
    void frame();

    xcb_connection_t* conn_;
    int screen_;
    EwmhConnection ewmh_;
    X11Desktop desktop_;
    SystemRandom random_;
    SteadyClock clock_;
    SilentSounds sounds_;
    DesktopWorkspace workspace_;
    Platform platform_;
    std::unique_ptr<Compositor> compositor_;
    FrameTimer timer_;
    double last_ = 0;  // uptime at the previous frame
};

}  // namespace kuzo
