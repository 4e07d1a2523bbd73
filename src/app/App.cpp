#include "app/App.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "app/Constants.h"
#include "platform/posix/Places.h"
#include "platform/qt/QtCanvas.h"
#include "render/Frame.h"

namespace kuzo {

namespace {
constexpr double FRAME_RATE = 60;
constexpr double MAX_STEP = 0.05;  // a stall slows the pet down instead of teleporting it
}  // namespace

App::App(xcb_connection_t* conn, int screen, double scale)
    : conn_(conn),
      screen_(screen),
      ewmh_(conn),
      desktop_(conn, screen, scale),
      platform_{desktop_, random_, clock_, sounds_, workspace_, currentPlaces(),
                [this] {
                    if (win) win->redraw();
                }},
      timer_(FRAME_RATE, [this] { frame(); }) {}

App::~App() {
    // The event loop has stopped, so nothing calls in any more; the pet and
    // its window go before the services they were built on.
    compositor_.reset();
    view.reset();
    win.reset();
}

void App::applicationDidFinishLaunching() {
    view = std::make_unique<KuzoView>(Rect{0, 0, VW, VH}, platform_);

    auto paint = [this](QPainter& painter) {
        QtCanvas canvas(painter, VH);
        draw(*view, canvas);
    };
    auto toRoot = [this](Point pt) {
        Point px = desktop_.toRootPixels(pt);
        return QPoint(static_cast<int>(std::lround(px.x)), static_cast<int>(std::lround(px.y)));
    };
    win = std::make_shared<PetWidget>(conn_, ewmh_, QSize(int(VW), int(VH)), paint, toRoot);
    compositor_ = std::make_unique<Compositor>(ewmh_, screen_, desktop_.root(),
                                               [this](bool active) { win->setComposited(active); });
    win->setComposited(compositor_->active());
    view->win = win;

    view->respawn();
    // The first frame is drawn (and, without a compositor, cut to shape)
    // before the window appears, so it never shows as an empty black box.
    win->redraw();
    win->show();

    last_ = clock_.uptime();
    timer_.start();
}

void App::frame() {
    double now = clock_.uptime();
    desktop_.beginFrame();
    view->tick(std::min(now - last_, MAX_STEP));
    last_ = now;
    // Whatever the frame changed on the window leaves in one write.
    win->flush();
}

}  // namespace kuzo
