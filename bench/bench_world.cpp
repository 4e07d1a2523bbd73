// What the pet's world costs per frame: the whole frame update on desktops of
// growing size (a window-list scan every 0.1 s included), and the landing and
// following searches over growing platform lists.
#include <benchmark/benchmark.h>

#include <random>
#include <utility>
#include <vector>

#include "world/PetRig.h"

namespace kuzo::test {
namespace {

constexpr double FRAME = 1.0 / 60;
const Rect SCREEN{0, 0, 1920, 1080};

// Windows of assorted sizes spread over one screen, front to back.
std::vector<Plat> layout(std::size_t n, std::uint64_t seed) {
    std::mt19937_64 gen(seed);
    auto u = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); };
    std::vector<Plat> out;
    out.reserve(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        double w = u(150, 900), h = u(80, 700);
        out.push_back(Plat{static_cast<std::int64_t>(i) + 10, Rect{u(-100, 1800), u(0, 1000 - h), w, h},
                           static_cast<std::int64_t>(i)});
    }
    out.push_back(Plat{-1, Rect{0, -10, 1920, 10}, FLOOR_ORDER});
    return out;
}

void BM_TickFrame(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    PetRig rig(7);
    rig.oneScreen(SCREEN);
    for (const Plat& p : layout(n, 3)) {
        if (p.id >= 1) rig.addWindow(p.id, p.rect);
    }
    rig.pet.respawn();
    rig.desktop().idle = 0.2;  // the user is busy: the pet stays awake and lively
    for (int i = 0; i < 600; ++i) rig.pet.tick(FRAME);  // settle onto the desktop
    int scansBefore = rig.desktop().windowListCalls;
    for (auto _ : state) {
        rig.pet.tick(FRAME);
        benchmark::DoNotOptimize(rig.pet.x);
    }
    state.SetComplexityN(state.range(0));
    // About one frame in six reads the window list.
    state.counters["scansPerFrame"] =
        benchmark::Counter(rig.desktop().windowListCalls - scansBefore, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TickFrame)->Arg(10)->Arg(50)->Arg(500)->Complexity();

// One 60 Hz frame of a fast fall over random x positions.
void BM_LandingOneFrame(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    PetRig rig;
    rig.pet.plats = layout(n, 5);
    // Drawn ahead, so that the timing holds only the search.
    std::mt19937_64 gen(11);
    std::uniform_real_distribution<double> xs(0, 1920), ys(0, 1100);
    std::vector<std::pair<double, double>> falls(1024);
    for (auto& f : falls) f = {xs(gen), ys(gen)};
    std::size_t i = 0;
    for (auto _ : state) {
        auto [x, from] = falls[i++ & 1023];
        rig.pet.x = x;
        benchmark::DoNotOptimize(rig.pet.landing(from, from - 20));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LandingOneFrame)->Arg(10)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

// The worst step: a throw that crosses every top at once, so every platform
// under the pet is a candidate and may need its own covering pass.
void BM_LandingAcrossAll(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    PetRig rig;
    rig.pet.plats = layout(n, 5);
    rig.pet.x = 960;
    for (auto _ : state) benchmark::DoNotOptimize(rig.pet.landing(1e6, -1e6));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LandingAcrossAll)->Arg(10)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

// The pet stands on the hindmost window, so the search and the covering test
// both walk the whole list.
void BM_FollowPlat(benchmark::State& state) {
    auto n = static_cast<std::size_t>(state.range(0));
    PetRig rig;
    rig.pet.plats = layout(n, 5);
    Plat& last = rig.pet.plats[n - 1];
    last.rect = Rect{0, 1100, 1920, 100};  // above every other window: never covered
    rig.standOn(last, 960);
    for (auto _ : state) benchmark::DoNotOptimize(rig.pet.followPlat());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FollowPlat)->Arg(10)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

}  // namespace
}  // namespace kuzo::test

BENCHMARK_MAIN();
