// Cost of reading the desktop over X: the scan the core runs every 0.1 s
// (window list and screens together) and the queries it makes every frame.
// Needs a display with a window manager; bench/x11_scan.sh provides one
// with 5, 50 and 200 windows.
#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <memory>

#include "platform/x11/X11Desktop.h"

namespace {

struct Connection {
    xcb_connection_t* c = nullptr;
    int screen = 0;
    Connection() { c = xcb_connect(nullptr, &screen); }
    ~Connection() { xcb_disconnect(c); }
    bool ok() const { return !xcb_connection_has_error(c); }
};

Connection& connection() {
    static Connection conn;
    return conn;
}

void BM_Scan(benchmark::State& state) {
    auto& conn = connection();
    if (!conn.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    kuzo::X11Desktop desktop(conn.c, conn.screen);
    std::size_t windows = 0;
    for (auto _ : state) {
        auto list = desktop.windowList();
        windows = list ? list->size() : 0;
        benchmark::DoNotOptimize(list);
        benchmark::DoNotOptimize(desktop.screens());
    }
    state.counters["windows"] = double(windows);
    state.counters["roundTrips"] = desktop.lastScanRoundTrips();
    state.counters["screens"] = double(desktop.screens().size());
}
BENCHMARK(BM_Scan)->Unit(benchmark::kMicrosecond);

// What a frame asks besides the scan: the pointer, the idle time, the
// screens and the screen under the pointer.
void BM_FrameQueries(benchmark::State& state) {
    auto& conn = connection();
    if (!conn.ok()) {
        state.SkipWithError("no X display");
        return;
    }
    kuzo::X11Desktop desktop(conn.c, conn.screen);
    for (auto _ : state) {
        benchmark::DoNotOptimize(desktop.pointer());
        benchmark::DoNotOptimize(desktop.idleSeconds());
        benchmark::DoNotOptimize(desktop.screens());
        benchmark::DoNotOptimize(desktop.mainScreen());
    }
}
BENCHMARK(BM_FrameQueries)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
