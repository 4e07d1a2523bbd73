#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <QGuiApplication>
#include <QPainter>

#include "app/Constants.h"
#include "app/Entry.h"
#include "platform/Platform.h"
#include "platform/posix/Places.h"
#include "platform/posix/SteadyClock.h"
#include "platform/qt/Png.h"
#include "platform/qt/QtCanvas.h"
#include "render/Snapshot.h"

namespace kuzo {
namespace {

// The snapshot's pets never look at a desktop: no windows, no screens.
class NoDesktop : public Desktop {
public:
    std::optional<std::vector<WindowRecord>> windowList() override { return std::vector<WindowRecord>{}; }
    std::vector<Screen> screens() override { return {}; }
    std::optional<Screen> mainScreen() override { return std::nullopt; }
    double idleSeconds() override { return 0; }
    Point pointer() override { return {}; }
    std::int64_t processId() override { return getpid(); }
};

class NoSounds : public Sounds {
public:
    void play(const std::string&) override {}
};

class NoWorkspace : public Workspace {
public:
    void openFolder(const std::filesystem::path&) override {}
};

}  // namespace

int runSnapshot(const std::string& dir, int argc, char** argv) {
    // No display is needed: draw off screen whatever session this runs in,
    // so the snapshot also works on a headless build machine.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the fonts need it; no window is opened

    NoDesktop desktop;
    SystemRandom random;
    SteadyClock clock;
    NoSounds sounds;
    NoWorkspace workspace;
    Platform platform{desktop, random, clock, sounds, workspace, currentPlaces()};

    // The folder is used exactly as given and never created. Both files are
    // tried in turn; any that could not be written is named and fails the run.
    std::vector<std::pair<std::string, std::string>> failed;
    auto write = [&](const QImage& image, const char* name) {
        std::string path = dir + name;
        if (auto why = writePng(image, path)) failed.emplace_back(path, *why);
    };

    QImage sheet = transparentImage(int(POSES * VW), int(VH));
    {
        QPainter painter(&sheet);
        QtCanvas canvas(painter, VH);
        drawPoseSheet(platform, canvas);
    }
    write(sheet, "/poses.png");

    QImage icon = transparentImage(ICON_SIZE, ICON_SIZE);
    {
        QPainter painter(&icon);
        QtCanvas canvas(painter, ICON_SIZE);
        drawIcon(platform, canvas);
    }
    write(icon, "/icon_1024.png");

    for (const auto& [path, why] : failed) std::cerr << "kuzo: could not write " << path << ": " << why << "\n";
    return failed.empty() ? 0 : 1;
}

}  // namespace kuzo
