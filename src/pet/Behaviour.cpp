// The pet's will: what to do when a spell runs out, jumping up onto windows,
// and being placed anew.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "app/Constants.h"
#include "pet/KuzoView.h"

namespace kuzo {
namespace {

// Below this foot line the frame update treats the pet as lost and places it anew.
constexpr double LOST_BELOW = -2000;

constexpr std::array<const char*, 3> JUMP_LINES = {"HUP!", "Kuzo climb!", "UP!"};

}  // namespace

void KuzoView::decide() {
    Random& random = platform().random;
    double r = random.unit();
    if (r < 0.4) {
        mode = Mode::walk;
        dir = random.coin() ? 1 : -1;
        t = random.between(2, 6);
    } else if (r < 0.62) {
        mode = Mode::idle;
        t = random.between(1.5, 4);
        if (random.coin()) talk(std::string(chatter[random.index(chatter.size())]), 2.5);
    } else if (r < 0.87) {
        if (tryJump()) return;
        mode = Mode::idle;
        t = 1.5;
    } else {
        double mx = platform().desktop.pointer().x;
        dir = x < mx ? 1 : -1;
        mode = Mode::walk;
        // Long enough to reach the pointer's x at walking speed; the pet does
        // not track the pointer afterwards.
        t = std::min(std::abs(mx - x) / WALK, 6.0);
        if (random.coin()) talk("What that?", 2);
    }
}

bool KuzoView::tryJump() {
    Random& random = platform().random;
    std::vector<const Plat*> candidates;
    for (const Plat& c : plats) {
        // Only upward jumps onto other windows wide enough to leave 30 points
        // of landing room at each end.
        if (c.id < 1 || c.id == plat || !(c.rect.w > 100)) continue;
        double top = c.rect.maxY();
        if (top > y + 30 && top < y + 600) candidates.push_back(&c);
    }
    // Fisher-Yates, so every window in reach is equally likely to be tried first.
    for (std::size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[random.index(i)]);
    }
    for (const Plat* c : candidates) {
        double tx = random.between(c->rect.minX() + 30, c->rect.maxX() - 30);
        if (std::abs(tx - x) > 700) continue;
        if (occluded(*c, tx)) continue;

        double top = c->rect.maxY();
        // Rise to 50 points above the top, then fall those 50 points onto it;
        // the horizontal speed spreads the distance over that whole flight.
        vy = std::sqrt(2 * GRAV * (top - y + 50));
        double flight = vy / GRAV + std::sqrt(100 / GRAV);
        vx = (tx - x) / flight;
        dir = vx >= 0 ? 1 : -1;
        mode = Mode::air;
        talk(JUMP_LINES[random.index(JUMP_LINES.size())], 1);
        return true;
    }
    // Nothing to climb: from a window (never a floor) hop down now and then.
    if (plat >= 1 && random.coin()) {
        vy = 320;
        vx = dir * 160;
        mode = Mode::air;
        talk("Wheee!", 1);
        return true;
    }
    return false;
}

void KuzoView::respawn() {
    Desktop& desktop = platform().desktop;
    std::optional<Screen> screen = desktop.mainScreen();
    if (!screen) {
        std::vector<Screen> screens = desktop.screens();
        if (!screens.empty()) screen = screens.front();
    }
    vx = 0;
    vy = 0;
    mode = Mode::air;
    if (!screen) {
        // Monitors are being reconfigured and there is nowhere to stand. Mark the
        // pet as lost, just under the line where the frame update places a lost
        // pet anew: it holds still while there is no screen and is placed, with
        // its line, on the first frame that has one again.
        y = LOST_BELOW - 1;
        return;
    }
    const Rect& v = screen->visibleFrame;
    x = v.minX() + v.w / 2;
    y = v.maxY() - 120;
    talk("KUZO HERE!");
}

}  // namespace kuzo
