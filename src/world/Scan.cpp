// The pet's world as a flat list: window tops front to back, then one floor per
// screen. Also the side walls and ceiling, and the covering test.
#include <limits>
#include <variant>

#include "pet/KuzoView.h"

namespace kuzo {
namespace {

// The window service may hand any field with an unexpected kind, so each test
// states exactly which kinds it trusts.
const std::int64_t* asInteger(const std::optional<WindowField>& f) {
    return f ? std::get_if<std::int64_t>(&*f) : nullptr;
}

std::optional<double> asNumber(const std::optional<WindowField>& f) {
    if (!f) return std::nullopt;
    if (auto i = std::get_if<std::int64_t>(&*f)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&*f)) return *d;
    return std::nullopt;
}

// Ordinary application windows only: dock, panels, menus and tooltips sit on
// other layers; our own windows, invisible ones and slivers are no ground.
std::optional<Rect> platformBounds(const WindowRecord& r, std::int64_t ownPid) {
    auto layer = asInteger(r.layer);
    if (!layer || *layer != 0) return std::nullopt;
    if (auto pid = asInteger(r.ownerPid); pid && *pid == ownPid) return std::nullopt;
    if (auto alpha = asNumber(r.alpha); alpha && *alpha <= 0.1) return std::nullopt;
    auto bounds = r.bounds ? std::get_if<Rect>(&*r.bounds) : nullptr;
    if (!bounds) return std::nullopt;
    if (!(bounds->w > 100 && bounds->h > 50)) return std::nullopt;
    return *bounds;
}

}  // namespace

std::vector<Plat> KuzoView::scan() const {
    Desktop& desktop = platform().desktop;
    // The window list first: a desktop may refresh its screens along with
    // it, and the flip below must use the screens the bounds were taken on.
    auto records = desktop.windowList();
    std::vector<Screen> screens = desktop.screens();
    // Window bounds come with a top-left origin on the primary screen.
    double h = screens.empty() ? 0 : screens.front().frame.h;

    std::vector<Plat> out;
    if (records) {
        std::int64_t ownPid = desktop.processId();
        out.reserve(records->size() + screens.size());
        for (std::size_t i = 0; i < records->size(); ++i) {
            const WindowRecord& r = (*records)[i];
            auto b = platformBounds(r, ownPid);
            if (!b) continue;
            auto number = asInteger(r.number);
            out.push_back(Plat{number ? *number : 0, Rect{b->x, h - b->maxY(), b->w, b->h},
                               static_cast<std::int64_t>(i)});
        }
    }
    // A 10-point strip under each usable area, so the pet walks on top of
    // any bottom panel rather than behind it.
    for (std::size_t k = 0; k < screens.size(); ++k) {
        const Rect& v = screens[k].visibleFrame;
        out.push_back(Plat{-static_cast<std::int64_t>(k) - 1, Rect{v.x, v.y - 10, v.w, 10}, FLOOR_ORDER});
    }
    return out;
}

Walls KuzoView::walls() const {
    std::vector<Screen> screens = platform().desktop.screens();
    if (screens.empty()) {
        // No screen, no room: an empty range (left above right) with the ceiling
        // below everything. The frame update holds the pet still on seeing it.
        constexpr double INF = std::numeric_limits<double>::infinity();
        return Walls{INF, -INF, -INF};
    }
    Rect all = screens.front().frame;
    for (const Screen& s : screens) all = unite(all, s.frame);
    // The walls span every screen, so the pet may cross from one to the next.
    return Walls{all.minX() + 25, all.maxX() - 25, all.maxY() - 100};
}

bool KuzoView::occluded(const Plat& p, double px) const {
    if (p.id < 1) return false;
    Point probe{px, p.rect.maxY() + 2};
    for (const Plat& q : plats) {
        if (q.id >= 1 && q.order < p.order && q.rect.contains(probe)) return true;
    }
    return false;
}

}  // namespace kuzo
