// What catches a falling pet, and how a standing pet stays on a window that
// moves, resizes, closes or gets covered between frames.
#include "pet/KuzoView.h"

namespace kuzo {

std::optional<Plat> KuzoView::landing(double from, double to) const {
    const Plat* best = nullptr;
    for (const Plat& p : plats) {
        double top = p.rect.maxY();
        // Closed in x so a pet exactly over an end is caught; half a point of
        // slack above `from` absorbs rounding of a platform it stood on.
        if (x < p.rect.minX() || x > p.rect.maxX()) continue;
        if (top > from + 0.5 || top < to) continue;
        // The highest uncovered top wins; on equal tops the earlier one (nearer
        // the front, windows before floors) stays. A candidate that cannot
        // beat the current best needs no covering test, which is a pass of its own.
        if (best && !(top > best->rect.maxY())) continue;
        if (occluded(p, x)) continue;
        best = &p;
    }
    if (!best) return std::nullopt;
    return *best;
}

bool KuzoView::followPlat() {
    const Plat* p = nullptr;
    for (const Plat& q : plats) {
        if (q.id == plat) {
            p = &q;
            break;
        }
    }
    if (!p) return false;  // closed, hidden or no longer a platform

    // Ride along with the left edge and snap to the top: windows move in jumps
    // between scans, and the pet should neither fall nor float meanwhile.
    x += p->rect.minX() - platMinX;
    platMinX = p->rect.minX();
    y = p->rect.maxY();

    if (x < p->rect.minX() || x > p->rect.maxX()) return false;
    if (p->id < 1) return true;  // floors are never covered
    return !occluded(*p, x);
}

}  // namespace kuzo
