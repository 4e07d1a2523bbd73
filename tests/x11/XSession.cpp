/*
 * Starts and stops helper processes, polls for conditions that other processes change in their own
 * time, and reads or writes X state over the test's own xcb connection, apart from the code under
 * test. openXterm ties these together: it spawns an xterm with a unique title, then polls the
 * window manager's stacking list, each window's title and its map state until the xterm is
 * viewable. Several XConnection methods end with sync, a round trip that makes the server handle
 * their requests before the caller starts polling. The field readers at the end unpack
 * WindowRecord fields by their variant kind.
 */
#include "x11/XSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "platform/x11/XcbReply.h"

extern char** environ;

namespace kuzo::test {

namespace {

// stdout and stderr go to /dev/null while stdin is inherited, and posix_spawnp searches PATH. The
// char pointers point into argv's strings, which outlive the call. Returns -1 when the spawn
// fails.
pid_t spawnQuiet(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Combined with the process id, this makes each xterm title unique within a run.
std::atomic<int> titleCounter{0};

}  // namespace

Child::Child(const std::vector<std::string>& argv) : pid_(spawnQuiet(argv)) {
    if (pid_ < 0) throw std::runtime_error("cannot start " + argv.front());
}

// The process held before the move is stopped and reaped first. The self-move check keeps an
// object from stopping its own process.
Child& Child::operator=(Child&& o) noexcept {
    if (this != &o) {
        stop();
        pid_ = o.pid_;
        o.pid_ = -1;
    }
    return *this;
}

// Sends SIGTERM and then waits, so the process is reaped before the pid is cleared. A pid of -1 or
// 0 does nothing, so repeated calls and moved-from objects do no harm.
void Child::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

// Also returns -1 when the wait fails or the command ends by a signal instead of exiting.
int run(const std::vector<std::string>& argv) {
    pid_t pid = spawnQuiet(argv);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// done is tried before the clock is checked, so a condition that already holds returns at once.
// Otherwise it is retried every 20 ms until the deadline passes, and then the result is false.
bool eventually(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

XConnection::XConnection() {
    // A null display name means $DISPLAY is used. screen receives the default screen number, which
    // the loop below walks to in order to find the root.
    c = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c)) throw std::runtime_error("cannot connect to $DISPLAY");
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screen; ++i) xcb_screen_next(&it);
    root = it.data->root;
}

XConnection::~XConnection() { xcb_disconnect(c); }

xcb_atom_t XConnection::atom(const std::string& name) const {
    // only_if_exists is 0, so an unknown name is created rather than reported missing. Gives
    // XCB_NONE only when no reply arrives.
    auto r = xcbWait(xcb_intern_atom_reply, c, xcb_intern_atom(c, 0, std::uint16_t(name.size()), name.c_str()));
    return r ? r->atom : XCB_NONE;
}

void XConnection::setProperty(xcb_window_t w, const std::string& name, const std::string& type, int format,
                              const std::vector<std::uint32_t>& values) const {
    // Values are packed in host byte order, which is the order the connection uses, and cut to the
    // format's width. The count passed is in elements, not bytes: one atom at format 32 is 4 bytes
    // with a count of 1.
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t v : values) {
        if (format == 8) bytes.push_back(std::uint8_t(v));
        if (format == 16) {
            auto s = std::uint16_t(v);
            bytes.insert(bytes.end(), reinterpret_cast<std::uint8_t*>(&s), reinterpret_cast<std::uint8_t*>(&s) + 2);
        }
        if (format == 32) bytes.insert(bytes.end(), reinterpret_cast<std::uint8_t*>(&v), reinterpret_cast<std::uint8_t*>(&v) + 4);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(name), atom(type), std::uint8_t(format),
                        std::uint32_t(values.size()), bytes.data());
    sync();
}

void XConnection::deleteProperty(xcb_window_t w, const std::string& name) const {
    xcb_delete_property(c, w, atom(name));
    sync();
}

std::vector<xcb_window_t> XConnection::clientList() const {
    // Asks for up to 1 << 16 32-bit units. Dividing the byte length by 4 gives the window count.
    auto r = xcbWait(xcb_get_property_reply, c,
                     xcb_get_property(c, 0, root, atom("_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 0, 1u << 16));
    if (!r || r->format != 32) return {};
    auto* v = static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
    return {v, v + xcb_get_property_value_length(r.get()) / 4};
}

std::string XConnection::title(xcb_window_t w) const {
    // Reads at most 256 32-bit units (1024 bytes) of WM_NAME as STRING. With no reply or a format
    // other than 8, the title is empty.
    auto r = xcbWait(xcb_get_property_reply, c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256));
    if (!r || r->format != 8) return {};
    auto* v = static_cast<const char*>(xcb_get_property_value(r.get()));
    return {v, v + xcb_get_property_value_length(r.get())};
}

PixelRect XConnection::frameWindow(xcb_window_t w) const {
    // Climbs parents until the next one is the root; a window that is already a child of the root
    // counts as its own frame.
    for (;;) {
        auto tree = xcbWait(xcb_query_tree_reply, c, xcb_query_tree(c, w));
        if (!tree) return {};
        if (tree->parent == root) break;
        w = tree->parent;
    }
    auto g = xcbWait(xcb_get_geometry_reply, c, xcb_get_geometry(c, w));
    if (!g) return {};
    // X geometry leaves out the border, so it is added on both sides to get the outer size. The
    // position is relative to the root.
    return {g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width};
}

PixelRect XConnection::rootSize() const {
    auto g = xcbWait(xcb_get_geometry_reply, c, xcb_get_geometry(c, root));
    return g ? PixelRect{0, 0, g->width, g->height} : PixelRect{};
}

void XConnection::showDesktop(int n) const {
    run({"xdotool", "set_desktop", std::to_string(n)});
    // Polls _NET_CURRENT_DESKTOP until it holds a single 4-byte cardinal equal to n.
    eventually([&] {
        auto r = xcbWait(xcb_get_property_reply, c,
                         xcb_get_property(c, 0, root, atom("_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL, 0, 1));
        return r && xcb_get_property_value_length(r.get()) == 4 &&
               *static_cast<std::uint32_t*>(xcb_get_property_value(r.get())) == std::uint32_t(n);
    });
}

// GetInputFocus is a cheap request that has a reply. Once its reply arrives, the server has
// handled every earlier request on this connection.
void XConnection::sync() const { XcbReply<xcb_get_input_focus_reply_t>(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

Xterm openXterm(const XConnection& x, int left, int top, int cols, int rows) {
    std::string title = "kuzo-x11-" + std::to_string(getpid()) + "-" + std::to_string(titleCounter++);
    Xterm t;
    // sleep keeps the xterm open with nothing to print. The geometry is cols x rows + left + top,
    // for example 40x10+100+150.
    t.process = Child({"xterm", "-T", title, "-geometry",
                       std::to_string(cols) + "x" + std::to_string(rows) + "+" + std::to_string(left) + "+" +
                           std::to_string(top),
                       "-e", "sleep", "100000"});
    // Mapped and in the window manager's list: only then is it on screen.
    eventually([&] {
        for (xcb_window_t w : x.clientList()) {
            if (x.title(w) != title) continue;
            auto a = xcbWait(xcb_get_window_attributes_reply, x.c, xcb_get_window_attributes(x.c, w));
            if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) {
                t.window = w;
                return true;
            }
        }
        return false;
    });
    // If the wait times out, the exception unwinds t, and its Child stops the xterm.
    if (t.window == XCB_NONE) throw std::runtime_error("xterm " + title + " did not appear");
    return t;
}

// Returns the first record whose number equals the window id. The pointer points into records and
// stays valid only while that vector lives unchanged.
const WindowRecord* findRecord(const std::vector<WindowRecord>& records, xcb_window_t w) {
    for (const auto& r : records) {
        if (intField(r.number) == std::int64_t{w}) return &r;
    }
    return nullptr;
}

std::optional<std::int64_t> intField(const std::optional<WindowField>& f) {
    if (f && std::holds_alternative<std::int64_t>(*f)) return std::get<std::int64_t>(*f);
    return std::nullopt;
}

std::optional<double> doubleField(const std::optional<WindowField>& f) {
    if (f && std::holds_alternative<double>(*f)) return std::get<double>(*f);
    return std::nullopt;
}

std::optional<Rect> rectField(const std::optional<WindowField>& f) {
    if (f && std::holds_alternative<Rect>(*f)) return std::get<Rect>(*f);
    return std::nullopt;
}

// For example, with records c, x, b, a and among {a, b, c}, the result is c, b, a. Records without
// an integer number are skipped.
std::vector<xcb_window_t> orderOf(const std::vector<WindowRecord>& records, const std::vector<xcb_window_t>& among) {
    std::vector<xcb_window_t> out;
    for (const auto& r : records) {
        auto n = intField(r.number);
        if (n && std::find(among.begin(), among.end(), xcb_window_t(*n)) != among.end()) out.push_back(xcb_window_t(*n));
    }
    return out;
}

}  // namespace kuzo::test
