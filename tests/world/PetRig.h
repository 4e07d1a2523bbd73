#pragma once
// A pet on a scripted desktop, with helpers to lay out windows and screens in
// the pet's own bottom-left coordinates.
#include <memory>
#include <ostream>

#include "app/Constants.h"
#include "pet/KuzoView.h"
#include "support/FakePlatform.h"

namespace kuzo::test {

inline constexpr Rect PRIMARY{0, 0, 1440, 900};

inline Screen screenOf(Rect frame) { return Screen{frame, frame}; }

inline Plat windowPlat(std::int64_t id, Rect r, std::int64_t order) { return Plat{id, r, order}; }
inline Plat floorPlat(std::int64_t id, Rect r) { return Plat{id, r, FLOOR_ORDER}; }

class PetRig {
public:
    explicit PetRig(std::uint64_t seed = 1) : fake(seed) { pet.win = window; }

    FakePlatform fake;
    KuzoView pet{Rect{0, 0, VW, VH}, fake.platform};
    std::shared_ptr<RecordingWindow> window = std::make_shared<RecordingWindow>();

    FakeDesktop& desktop() { return fake.desktop; }
    ScriptedRandom& random() { return fake.random; }

    void oneScreen(Rect frame = PRIMARY) { desktop().screenList = {screenOf(frame)}; }

    // Adds a window behind the ones already listed, given by its rectangle in
    // global bottom-left coordinates (the primary screen must be set).
    void addWindow(std::int64_t id, Rect r) {
        double h = desktop().screenList.front().frame.h;
        desktop().windows->push_back(FakeDesktop::window(id, Rect{r.x, h - r.maxY(), r.w, r.h}));
    }

    // Scans now, and stops the next scan from coming within the test.
    void scanNow() {
        pet.plats = pet.scan();
        pet.platT = 1e9;
    }

    // Puts the pet on p at x, as a landing would.
    void standOn(const Plat& p, double x, Mode mode = Mode::idle) {
        pet.mode = mode;
        pet.x = x;
        pet.y = p.rect.maxY();
        pet.plat = p.id;
        pet.platMinX = p.rect.minX();
        pet.vx = pet.vy = 0;
    }

    const Plat* platById(std::int64_t id) const {
        for (const Plat& p : pet.plats)
            if (p.id == id) return &p;
        return nullptr;
    }
};

// Table cases that carry a name print as it in failure messages. Kept in the
// unnamed namespace, which each test file shares, so lookup finds it for the
// case types the files declare there.
namespace {
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

}  // namespace kuzo::test
