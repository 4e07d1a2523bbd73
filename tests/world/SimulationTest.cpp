// Ten minutes of a lively desktop: windows move, resize, stack, open and
// close; a second screen comes and goes; for a while there is no screen at
// all; the user wanders off and comes back; the pet is thrown now and then.
// Every frame the pet must still be somewhere sensible.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "PetRig.h"

namespace kuzo::test {
namespace {

const Screen LEFT_SCREEN{PRIMARY, Rect{0, 0, 1440, 870}};                              // panel on top
const Screen RIGHT_SCREEN{Rect{1440, 0, 1920, 1080}, Rect{1440, 40, 1920, 1040}};  // dock at the bottom

struct SimWindow {
    std::int64_t id;
    Rect r;  // bottom-left coordinates
};

class ScriptedDesktop {
public:
    ScriptedDesktop(std::uint64_t seed, PetRig& rig) : gen_(seed * 7919 + 17), rig_(rig) {
        for (int i = 0; i < 7; ++i) open();
    }

    // Advances the scripted world to `now` seconds, before the pet's frame.
    void advance(double now) {
        FakeDesktop& d = rig_.desktop();
        d.screenList = screensAt(now);
        d.main = (d.screenList.size() > 1 && now > 350) ? std::optional<Screen>(d.screenList[1]) : std::nullopt;

        while (now >= nextEvent_) {
            change();
            nextEvent_ += uniform(0.2, 3);
        }
        // A window service that gives nothing, now and then, for half a second.
        if (now >= serviceBackAt_ && uniform(0, 1) < 0.0005) serviceBackAt_ = now + 0.5;
        bool serviceDown = now < serviceBackAt_;

        // The user: busy spells with input every few seconds, and spells away.
        if (now >= spellEnds_) {
            active_ = !active_;
            spellEnds_ = now + (active_ ? uniform(5, 60) : uniform(10, 120));
        }
        if (active_ && uniform(0, 1) < 0.02) lastInput_ = now;
        d.idle = now - lastInput_;
        d.mouse.x = std::clamp(d.mouse.x + uniform(-20, 20), -100.0, 3400.0);
        d.mouse.y = std::clamp(d.mouse.y + uniform(-20, 20), 0.0, 1000.0);

        if (serviceDown) {
            d.windows = std::nullopt;
        } else {
            d.windows = records();
        }

        KuzoView& pet = rig_.pet;
        // Things the mouse and feeding handlers do between frames.
        if (uniform(0, 1) < 0.0003) {
            pet.mode = Mode::air;
            pet.x = d.mouse.x;
            pet.y = d.mouse.y;
            pet.vx = uniform(-2500, 2500);
            pet.vy = uniform(-2500, 2500);
            ++throws;
        }
        if (uniform(0, 1) < 0.0005) pet.chew = 1.8;
        if (uniform(0, 1) < 0.0005) feedingEnds_ = now + uniform(0.2, 2);
        pet.feeding = now < feedingEnds_;
    }

    int throws = 0;

private:
    static std::vector<Screen> screensAt(double now) {
        if (now < 150) return {LEFT_SCREEN};
        if (now < 300) return {LEFT_SCREEN, RIGHT_SCREEN};
        if (now < 310) return {};
        if (now < 450) return {LEFT_SCREEN, RIGHT_SCREEN};
        if (now < 452) return {};
        return {LEFT_SCREEN};
    }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen_); }

    void open() {
        double w = uniform(120, 900), h = uniform(60, 600);
        // Mostly on the primary screen, where the pet spends most of its time.
        double x = uniform(0, 1) < 0.7 ? uniform(-100, 1300) : uniform(1300, 3000);
        Rect r{x, uniform(0, 950 - h), w, h};
        windows_.insert(windows_.begin() + static_cast<long>(uniform(0, 0.999) * (windows_.size() + 1)),
                        SimWindow{nextId_++, r});
    }

    void change() {
        double what = uniform(0, 1);
        if (windows_.empty() || (what < 0.15 && windows_.size() < 12)) {
            open();
            return;
        }
        auto i = static_cast<std::size_t>(uniform(0, 0.999) * windows_.size());
        Rect& r = windows_[i].r;
        if (what < 0.45) {
            r.x += uniform(-300, 300);
            r.y = std::clamp(r.y + uniform(-200, 200), -50.0, 900.0);
        } else if (what < 0.65) {
            double nw = std::max(80.0, r.w + uniform(-200, 200));
            if (uniform(0, 1) < 0.5) r.x += r.w - nw;  // drag the left edge
            r.w = nw;
            r.h = std::max(40.0, r.h + uniform(-100, 100));
        } else if (what < 0.85) {
            SimWindow front = windows_[i];  // raise
            windows_.erase(windows_.begin() + static_cast<long>(i));
            windows_.insert(windows_.begin(), front);
        } else if (windows_.size() > 2) {
            windows_.erase(windows_.begin() + static_cast<long>(i));  // close
        }
    }

    std::vector<WindowRecord> records() {
        FakeDesktop& d = rig_.desktop();
        const double H = PRIMARY.h;
        std::vector<WindowRecord> out;
        WindowRecord panel = FakeDesktop::window(1, Rect{0, 0, 1440, 30});
        panel.layer = std::int64_t{25};
        out.push_back(panel);
        // The pet's own window, always in front of everything.
        KuzoView& pet = rig_.pet;
        out.push_back(FakeDesktop::window(2, Rect{pet.x - VW / 2, H - (pet.y - FOOT) - VH, VW, VH}, d.pid));
        for (const SimWindow& w : windows_) {
            out.push_back(FakeDesktop::window(w.id, Rect{w.r.x, H - w.r.maxY(), w.r.w, w.r.h}));
        }
        WindowRecord ghost = FakeDesktop::window(3, Rect{200, 200, 800, 500});
        ghost.alpha = 0.05;  // an invisible overlay
        out.insert(out.begin() + 2, ghost);
        return out;
    }

    std::mt19937_64 gen_;
    PetRig& rig_;
    std::vector<SimWindow> windows_;
    std::int64_t nextId_ = 100;
    double nextEvent_ = 0.5;
    double serviceBackAt_ = 0;
    double feedingEnds_ = 0;
    bool active_ = true;
    double spellEnds_ = 20;
    double lastInput_ = 0;
};

struct SimCase {
    std::uint64_t seed;
    double dt;
};

void PrintTo(const SimCase& c, std::ostream* os) { *os << "seed " << c.seed << ", dt " << c.dt; }

class Simulation : public ::testing::TestWithParam<SimCase> {};

bool standing(Mode m) { return m == Mode::idle || m == Mode::walk || m == Mode::sleep; }

TEST_P(Simulation, ThePetStaysOnItsGroundForTenMinutes) {
    const double dt = GetParam().dt;
    PetRig rig(GetParam().seed);
    KuzoView& pet = rig.pet;
    ScriptedDesktop world(GetParam().seed, rig);
    world.advance(0);
    pet.respawn();

    std::map<Mode, int> frames;
    int landings = 0, windowLandings = 0, launches = 0;
    const int total = static_cast<int>(std::lround(600 / dt));
    for (int f = 1; f <= total; ++f) {
        double now = f * dt;
        world.advance(now);
        const Mode mode0 = pet.mode;
        const double x0 = pet.x, y0 = pet.y, platMinX0 = pet.platMinX;

        pet.tick(dt);

        SCOPED_TRACE("seed " + std::to_string(GetParam().seed) + ", t = " + std::to_string(now) + " s");
        for (double v : {pet.x, pet.y, pet.vx, pet.vy, pet.dir, pet.t, pet.clock, pet.phase, pet.sayT, pet.blink,
                         pet.startle, pet.chew, pet.platMinX}) {
            ASSERT_TRUE(std::isfinite(v));
        }
        ++frames[pet.mode];

        if (rig.desktop().screenList.empty()) {
            // Nowhere to be: the pet holds still.
            ASSERT_EQ(pet.mode, mode0);
            ASSERT_EQ(pet.x, x0);
            ASSERT_EQ(pet.y, y0);
            continue;
        }
        const Walls w = pet.walls();
        ASSERT_GE(pet.y, -2000);
        if (pet.mode == Mode::air) {
            if (standing(mode0)) {
                // It leaves its platform from where it stood, which a window may
                // have carried past a wall; the first flying frame brings it back.
                if (pet.vy > 0) ++launches;
                continue;
            }
            ASSERT_GE(pet.x, w.left);
            ASSERT_LE(pet.x, w.right);
            ASSERT_LE(pet.y, w.top);
            continue;
        }
        ASSERT_TRUE(standing(pet.mode));
        const Plat* p = rig.platById(pet.plat);
        ASSERT_NE(p, nullptr) << "standing on platform " << pet.plat << " that is not in the list";
        ASSERT_EQ(pet.y, p->rect.maxY());
        ASSERT_GE(pet.x, p->rect.minX());
        ASSERT_LE(pet.x, p->rect.maxX());
        ASSERT_EQ(pet.platMinX, p->rect.minX());
        if (!standing(mode0)) {
            // Landed in this frame, where it was not covered.
            ASSERT_EQ(mode0, Mode::air);
            ASSERT_FALSE(pet.occluded(*p, pet.x));
            ++landings;
            if (p->id >= 1) ++windowLandings;
            continue;
        }
        // Stood on before: carried along with the platform's left edge, never
        // on a covered top, and at most one walking step from there.
        const double carried = x0 + (p->rect.minX() - platMinX0);
        ASSERT_FALSE(pet.occluded(*p, carried));
        const double step = std::abs(pet.x - carried);
        ASSERT_TRUE(step == 0 || std::abs(step - WALK * dt) < 1e-9) << "moved " << step;
        // Walking never takes the pet past a wall; only its platform can.
        if (pet.x < w.left || pet.x > w.right) {
            ASSERT_EQ(pet.x, carried);
        }
    }

    // The run must have exercised the pet's whole life, or it proves little.
    EXPECT_GT(frames[Mode::idle], 0);
    EXPECT_GT(frames[Mode::walk], 0);
    EXPECT_GT(frames[Mode::sleep], 0);
    EXPECT_GT(frames[Mode::air], 0);
    EXPECT_GT(windowLandings, 0);
    EXPECT_GT(landings, windowLandings);
    EXPECT_GT(launches, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Simulation,
                         ::testing::Values(SimCase{1, 1.0 / 60}, SimCase{2, 1.0 / 60}, SimCase{3, 1.0 / 60},
                                           SimCase{1, 0.05}, SimCase{2, 0.05}, SimCase{3, 0.05}, SimCase{4, 0.05}),
                         [](const auto& info) {
                             return "seed" + std::to_string(info.param.seed) + (info.param.dt > 0.04 ? "Capped" : "At60Hz");
                         });

}  // namespace
}  // namespace kuzo::test
