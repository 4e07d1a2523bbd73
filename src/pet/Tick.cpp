// The pet's heartbeat: one call per frame advances its timers, moves it by its
// mode, and brings its window along.
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/Constants.h"
#include "pet/KuzoView.h"

namespace kuzo {
namespace {

constexpr double SCAN_EVERY = 0.1;
constexpr double LOST_BELOW = -2000;  // below every screen: place the pet anew
constexpr double EDGE = 6;            // turn before the very end of a platform
constexpr std::array<const char*, 2> WAKE_LINES = {"Huh?! Kuzo awake!", "Kuzo NOT sleep."};

bool standing(Mode m) { return m == Mode::idle || m == Mode::walk || m == Mode::sleep; }

// With no screen at all (monitors being reconfigured) the walls enclose nothing.
bool noRoom(const Walls& w) { return !(w.left <= w.right); }

void countDown(KuzoView& k, double dt, bool canScan) {
    k.clock += dt;
    k.t -= dt;
    k.platT -= dt;
    // Without a screen a scan has no floors and flips windows around a height
    // of 0; it waits, and the overdue scan runs on the first frame with a screen.
    if (k.platT <= 0 && canScan) {
        k.plats = k.scan();
        k.platT = SCAN_EVERY;
    }
    // A line given no time stays until replaced, so only running lines expire.
    if (k.sayT > 0) {
        k.sayT -= dt;
        if (k.sayT <= 0) k.say.reset();
    }
    k.blink -= dt;
    if (k.blink < -0.15) k.blink = k.platform().random.between(2, 5);
    if (k.startle > 0) k.startle -= dt;
    if (k.chew > 0) k.chew -= dt;
}

void fly(KuzoView& k, const Walls& w, double dt) {
    double y0 = k.y;
    // Speed first, then position: the frame's height gain uses the new speed.
    k.vy -= GRAV * dt;
    k.x += k.vx * dt;
    k.y += k.vy * dt;

    if (k.x < w.left) {
        k.x = w.left;
        k.vx = std::abs(k.vx) * 0.5;
    }
    if (k.x > w.right) {
        k.x = w.right;
        k.vx = -std::abs(k.vx) * 0.5;
    }
    if (k.y > w.top) {
        k.y = w.top;
        if (k.vy > 0) k.vy = 0;
    }

    // A rising pet passes through tops; only a falling one can be caught.
    if (k.vy <= 0) {
        if (auto p = k.landing(y0, k.y)) {
            if (k.vy < -1100) {
                k.talk("OOF!", 1.2);
                k.startle = 0.4;
            }
            k.y = p->rect.maxY();
            k.plat = p->id;
            k.platMinX = p->rect.minX();
            k.vx = 0;
            k.vy = 0;
            k.mode = Mode::idle;
            k.t = k.platform().random.between(0.5, 1.5);
        }
    }
    if (k.y < LOST_BELOW) k.respawn();
}

void walkStep(KuzoView& k, const Walls& w, double dt) {
    k.phase += 9 * dt;
    // followPlat has just found the platform, so the lookup cannot fail.
    auto p = std::find_if(k.plats.begin(), k.plats.end(), [&](const Plat& q) { return q.id == k.plat; });
    double nx = k.x + k.dir * WALK * dt;
    if (nx < w.left || nx > w.right) {
        // The screen's side comes before any window edge: no stepping off here.
        k.dir = -k.dir;
    } else if (nx < p->rect.minX() + EDGE || nx > p->rect.maxX() - EDGE) {
        // Floors have nothing below them to step onto.
        if (p->id >= 1 && k.platform().random.coin()) {
            k.x = nx;
            k.mode = Mode::air;
            k.vx = WALK * k.dir;
            k.vy = 150;
        } else {
            k.dir = -k.dir;
        }
    } else {
        k.x = nx;
    }
}

void stand(KuzoView& k, const Walls& w, double dt) {
    if (!k.followPlat()) {
        // The ground went away: drop from where the pet stands, without a word.
        k.mode = Mode::air;
        k.vx = 0;
        k.vy = 0;
        return;
    }
    Random& random = k.platform().random;
    double idle = k.platform().desktop.idleSeconds();
    if (k.mode == Mode::sleep) {
        if (idle < 1) {
            k.mode = Mode::idle;
            k.t = 2;
            k.startle = 0.4;
            k.talk(WAKE_LINES[random.index(WAKE_LINES.size())], 2);
        }
    } else if (idle > SLEEP_AFTER) {
        k.mode = Mode::sleep;
        k.say.reset();
    } else {
        // Eating holds the pet still; repeating this each held frame means the
        // next decision comes at least half a second after the hold ends.
        if (k.chew > 0 || k.feeding) {
            k.mode = Mode::idle;
            k.t = std::max(k.t, 0.5);
        }
        if (k.mode == Mode::walk) walkStep(k, w, dt);
    }
    if (k.t <= 0 && (k.mode == Mode::idle || k.mode == Mode::walk)) k.decide();
}

// The window takes clicks only over the pet's body, while it is carried, or
// while a file drag hovers; everywhere else clicks reach the desktop below.
void placeWindow(KuzoView& k, PetWindow& win) {
    Rect body{k.x - 30, k.y - FOOT, 60, 92};
    bool takesClicks = body.contains(k.platform().desktop.pointer()) || k.mode == Mode::carried || k.feeding;
    win.setIgnoresMouseEvents(!takesClicks);
    // std::round rounds halves away from zero, as the placement wants.
    win.setFrameOrigin(Point{std::round(k.x - VW / 2), std::round(k.y - FOOT)});
}

}  // namespace

void KuzoView::tick(double dt) {
    // The walls depend only on the screens, so reading them before the timers
    // changes nothing but tells the scan whether there is a screen at all.
    Walls w = walls();
    bool room = !noRoom(w);
    countDown(*this, dt, room);

    if (mode == Mode::carried) {
        phase += 6 * dt;  // the mouse handling moves a carried pet
    } else if (!room) {
        // Nowhere to stand or fall to: hold still in place, whatever the mode,
        // rather than fall forever. A pet lost meanwhile is placed anew on the
        // first frame with a screen.
    } else if (mode == Mode::air) {
        fly(*this, w, dt);
    } else if (standing(mode)) {
        stand(*this, w, dt);
    }

    if (auto window = win.lock()) placeWindow(*this, *window);
    if (platform().requestRedraw) platform().requestRedraw();
}

}  // namespace kuzo
