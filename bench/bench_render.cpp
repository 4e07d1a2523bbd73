// What one redraw of the pet costs: each pose of the sheet drawn by the view's
// draw operation into a 160 × 140 point image through QtCanvas, at one and at
// two pixels per point.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "app/Constants.h"
#include "platform/qt/QtCanvas.h"
#include "render/Frame.h"
#include "render/Snapshot.h"
#include "support/FakePlatform.h"

namespace {

const char* const POSE_NAMES[] = {"idle_talking", "walk", "air_left_talking", "sleep_zzz", "feeding", "chewing"};

void drawPose(benchmark::State& state) {
    using namespace kuzo;
    const int pose = static_cast<int>(state.range(0));
    const double density = static_cast<double>(state.range(1));
    test::FakePlatform fake;
    KuzoView view({0, 0, VW, VH}, fake.platform);
    view.blink = 3;
    setUpPose(pose, view);

    QImage image(int(VW * density), int(VH * density), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(density);
    for (auto _ : state) {
        QPainter painter(&image);
        QtCanvas canvas(painter, VH);
        draw(view, canvas);
    }
    benchmark::DoNotOptimize(image.constBits());
    state.SetLabel(POSE_NAMES[pose]);
}

BENCHMARK(drawPose)
    ->ArgNames({"pose", "density"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // fonts need the application, not a display
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
