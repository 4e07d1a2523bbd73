#pragma once
// A scripted desktop for the core's tests: windows, screens, idle time and the
// pointer are plain fields that a test sets; random draws can be queued.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/PetWindow.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "support/TempDir.h"

namespace kuzo::test {

class FakeDesktop : public Desktop {
public:
    std::optional<std::vector<WindowRecord>> windows = std::vector<WindowRecord>{};
    std::vector<Screen> screenList;
    std::optional<Screen> main;  // nullopt: the platform cannot tell
    double idle = 0;
    Point mouse;
    std::int64_t pid = 4242;
    int windowListCalls = 0;
    // Runs inside windowList(), as a desktop that refreshes its screens
    // along with the window list would.
    std::function<void()> onWindowList;

    std::optional<std::vector<WindowRecord>> windowList() override {
        ++windowListCalls;
        if (onWindowList) onWindowList();
        return windows;
    }
    std::vector<Screen> screens() override { return screenList; }
    std::optional<Screen> mainScreen() override { return main; }
    double idleSeconds() override { return idle; }
    Point pointer() override { return mouse; }
    std::int64_t processId() override { return pid; }

    // An ordinary window: number, owner, layer 0, alpha 1, top-left bounds.
    static WindowRecord window(std::int64_t number, Rect topLeftBounds, std::int64_t owner = 1) {
        WindowRecord r;
        r.number = number;
        r.ownerPid = owner;
        r.layer = std::int64_t{0};
        r.alpha = 1.0;
        r.bounds = topLeftBounds;
        return r;
    }
};

// Draws the queued values first (each in [0, 1], mapped onto the asked range),
// then falls back to a seeded generator so long runs stay reproducible.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::uint64_t seed = 1) : fallback_(seed) {}
    std::deque<double> queue;

    void push(std::initializer_list<double> values) { queue.insert(queue.end(), values); }

    double unit() override {
        if (queue.empty()) return fallback_.unit();
        return std::min(take(), 0x1.fffffffffffffp-1);
    }
    double between(double a, double b) override {
        if (queue.empty()) return fallback_.between(a, b);
        return a + (b - a) * take();
    }
    bool coin() override {
        if (queue.empty()) return fallback_.coin();
        return take() < 0.5;
    }
    std::size_t index(std::size_t n) override {
        if (queue.empty()) return fallback_.index(n);
        auto i = static_cast<std::size_t>(take() * static_cast<double>(n));
        return i < n ? i : n - 1;
    }

private:
    double take() {
        double v = queue.front();
        queue.pop_front();
        return v;
    }
    SystemRandom fallback_;
};

class FakeClock : public Clock {
public:
    double now = 1000;
    double uptime() override { return now; }
};

class RecordingSounds : public Sounds {
public:
    std::vector<std::string> played;
    void play(const std::string& name) override { played.push_back(name); }
};

class RecordingWorkspace : public Workspace {
public:
    std::vector<std::filesystem::path> opened;
    void openFolder(const std::filesystem::path& folder) override { opened.push_back(folder); }
};

class RecordingWindow : public PetWindow {
public:
    std::optional<bool> ignoresMouse;
    int ignoreChanges = 0;
    std::optional<Point> origin;
    void setIgnoresMouseEvents(bool ignore) override {
        ignoresMouse = ignore;
        ++ignoreChanges;
    }
    void setFrameOrigin(Point o) override { origin = o; }
};

// Everything a pet needs, with its home folder in a fresh temporary folder.
struct FakePlatform {
    TempDir home;
    FakeDesktop desktop;
    ScriptedRandom random;
    FakeClock clock;
    RecordingSounds sounds;
    RecordingWorkspace workspace;
    int redraws = 0;
    Platform platform{desktop, random, clock, sounds, workspace,
                      Places{home.path(), home.path() / "bin" / "kuzo"}, [this] { ++redraws; }};

    explicit FakePlatform(std::uint64_t seed = 1) : random(seed) {}
    FakePlatform(const FakePlatform&) = delete;
};

}  // namespace kuzo::test
