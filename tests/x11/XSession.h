#pragma once
// Test helpers for a live X display (the one in $DISPLAY): child processes
// such as xterm, xdotool, xprop and xrandr, and direct xcb reads that are
// independent of the code under test.
#include <sys/types.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Desktop.h"
#include "platform/x11/PixelRect.h"

namespace kuzo::test {

// A process the test started; stopped and reaped when dropped.
class Child {
public:
    Child() = default;
    explicit Child(const std::vector<std::string>& argv);
    Child(Child&& o) noexcept : pid_(o.pid_) { o.pid_ = -1; }
    Child& operator=(Child&& o) noexcept;
    ~Child() { stop(); }
    pid_t pid() const { return pid_; }
    void stop();

private:
    pid_t pid_ = -1;
};

// Runs a command to its end; its exit status, or -1 when it could not run.
int run(const std::vector<std::string>& argv);

// Polls `done` until it holds or `seconds` pass; for changes that other
// processes (the window manager, the X server) make in their own time.
bool eventually(const std::function<bool()>& done, double seconds = 10);

// The test's own connection to the display.
struct XConnection {
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    xcb_atom_t atom(const std::string& name) const;
    // Sets a property with raw values of the given format (8, 16 or 32).
    void setProperty(xcb_window_t w, const std::string& name, const std::string& type, int format,
                     const std::vector<std::uint32_t>& values) const;
    void deleteProperty(xcb_window_t w, const std::string& name) const;
    // The window manager's client list, bottom to top.
    std::vector<xcb_window_t> clientList() const;
    std::string title(xcb_window_t w) const;
    // The outermost ancestor below the root: the frame the window manager
    // drew, read from the window tree rather than from frame extents.
    PixelRect frameWindow(xcb_window_t w) const;
    PixelRect rootSize() const;
    // Switches the window manager to desktop `n` and waits until it has.
    void showDesktop(int n) const;
    void sync() const;

    xcb_connection_t* c = nullptr;
    int screen = 0;
    xcb_window_t root = XCB_NONE;
};

// An xterm with a unique title at a known place, mapped and managed.
struct Xterm {
    Child process;
    xcb_window_t window = XCB_NONE;
};
Xterm openXterm(const XConnection& x, int left, int top, int cols = 30, int rows = 6);

// The record of window `w` in a window list, if listed.
const WindowRecord* findRecord(const std::vector<WindowRecord>& records, xcb_window_t w);

// Typed reads of record fields; nullopt when missing or of another kind.
std::optional<std::int64_t> intField(const std::optional<WindowField>& f);
std::optional<double> doubleField(const std::optional<WindowField>& f);
std::optional<Rect> rectField(const std::optional<WindowField>& f);

// The numbers of the records in list order, keeping only those in `among`.
std::vector<xcb_window_t> orderOf(const std::vector<WindowRecord>& records, const std::vector<xcb_window_t>& among);

}  // namespace kuzo::test
