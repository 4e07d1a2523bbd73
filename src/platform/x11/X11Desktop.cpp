/*
 * Reads the X desktop for the pet over xcb: the window stack, each window's layer, frame and
 * opacity, the monitors, and the space that panels reserve on them. scan() batches its requests so
 * each step costs one wait. The first step asks for root properties, monitors and the root's
 * children. The second asks, through readWindows(), for every listed window's geometry, position,
 * attributes and properties, with a third wait only when the window manager's check window is
 * stale. The monitors it caches through setMonitors() serve screens(), mainScreen() and the point
 * conversions until the next scan, while beginFrame() sends the pointer and idle queries that
 * pointer() and idleSeconds() later take.
 */
#include "platform/x11/X11Desktop.h"

#include <xcb/randr.h>
#include <xcb/screensaver.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/x11/Property.h"
#include "platform/x11/Struts.h"
#include "platform/x11/WindowLayer.h"
#include "platform/x11/XcbReply.h"

namespace kuzo {

namespace {

// The largest number of values asked for when reading the stacking list.
constexpr std::uint32_t LIST_MAX = 1u << 16;  // longest window list read
constexpr std::uint32_t ICONIC_STATE = 3;     // WM_STATE's IconicState
// Each frame extent is clamped to 32768 before the conversion to int, so a huge CARDINAL can
// neither turn negative nor overflow the widths and heights that frameOf sums.
constexpr std::uint32_t MAX_EXTENT = 1u << 15;  // frame borders wider than any root window are nonsense

// Everything one scan asks about one window. All of it is sent before any
// reply is read, so the cost is one wait for the whole list.
struct WindowCookies {
    // The position is the client's origin translated into root coordinates, because geometry's own
    // x and y are relative to the parent, which under a reparenting window manager is the frame.
    xcb_get_geometry_cookie_t geometry;
    xcb_translate_coordinates_cookie_t position;
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t pid, extents, opacity, type, state, desktop, wmState, strutPartial, strut;
};

// Owns every reply; any of them may be null when the window vanished or lacks the property, and
// scan skips a window whose geometry, position or attributes are null before frameOf reads them.
struct WindowReplies {
    xcb_window_t window = XCB_NONE;
    XcbReply<xcb_get_geometry_reply_t> geometry;
    XcbReply<xcb_translate_coordinates_reply_t> position;
    XcbReply<xcb_get_window_attributes_reply_t> attributes;
    XcbReply<xcb_get_property_reply_t> pid, extents, opacity, type, state, desktop, wmState, strutPartial, strut;
};

// Only sends requests and never waits. The counts match what is read later (four frame extents, up
// to 32 type or state atoms, 12 partial-strut values), and WM_STATE is asked with its own atom as
// the type.
WindowCookies askWindow(xcb_connection_t* c, xcb_window_t w, xcb_window_t root, const Atoms& a) {
    WindowCookies k;
    k.geometry = xcb_get_geometry(c, w);
    k.position = xcb_translate_coordinates(c, w, root, 0, 0);
    k.attributes = xcb_get_window_attributes(c, w);
    k.pid = askProperty(c, w, a.netWmPid, XCB_ATOM_CARDINAL, 1);
    k.extents = askProperty(c, w, a.netFrameExtents, XCB_ATOM_CARDINAL, 4);
    k.opacity = askProperty(c, w, a.netWmWindowOpacity, XCB_ATOM_CARDINAL, 1);
    k.type = askProperty(c, w, a.netWmWindowType, XCB_ATOM_ATOM, 32);
    k.state = askProperty(c, w, a.netWmState, XCB_ATOM_ATOM, 32);
    k.desktop = askProperty(c, w, a.netWmDesktop, XCB_ATOM_CARDINAL, 1);
    k.wmState = askProperty(c, w, a.wmState, a.wmState, 2);
    k.strutPartial = askProperty(c, w, a.netWmStrutPartial, XCB_ATOM_CARDINAL, 12);
    k.strut = askProperty(c, w, a.netWmStrut, XCB_ATOM_CARDINAL, 4);
    return k;
}

// Waits in the order the requests were sent. xcbWait turns errors into null replies, so a window
// destroyed between listing and asking gives nulls instead of failing the scan.
WindowReplies waitWindow(xcb_connection_t* c, xcb_window_t w, const WindowCookies& k) {
    WindowReplies r;
    r.window = w;
    r.geometry = xcbWait(xcb_get_geometry_reply, c, k.geometry);
    r.position = xcbWait(xcb_translate_coordinates_reply, c, k.position);
    r.attributes = xcbWait(xcb_get_window_attributes_reply, c, k.attributes);
    r.pid = xcbWait(xcb_get_property_reply, c, k.pid);
    r.extents = xcbWait(xcb_get_property_reply, c, k.extents);
    r.opacity = xcbWait(xcb_get_property_reply, c, k.opacity);
    r.type = xcbWait(xcb_get_property_reply, c, k.type);
    r.state = xcbWait(xcb_get_property_reply, c, k.state);
    r.desktop = xcbWait(xcb_get_property_reply, c, k.desktop);
    r.wmState = xcbWait(xcb_get_property_reply, c, k.wmState);
    r.strutPartial = xcbWait(xcb_get_property_reply, c, k.strutPartial);
    r.strut = xcbWait(xcb_get_property_reply, c, k.strut);
    return r;
}

// Sends the requests for every window, then reads every reply.
std::vector<WindowReplies> readWindows(xcb_connection_t* c, const std::vector<xcb_window_t>& windows,
                                       xcb_window_t root, const Atoms& a) {
    // Every window's twelve requests go out before the first reply is awaited: with 200 windows
    // that is 2400 requests and still one wait.
    std::vector<WindowCookies> cookies;
    cookies.reserve(windows.size());
    for (xcb_window_t w : windows) cookies.push_back(askWindow(c, w, root, a));
    std::vector<WindowReplies> replies;
    replies.reserve(windows.size());
    // Pairs windows[i] with cookies[i], so the replies keep the input order, front to back.
    for (std::size_t i = 0; i < windows.size(); ++i) replies.push_back(waitWindow(c, windows[i], cookies[i]));
    return replies;
}

// XCB_NONE never counts as present, even in a list that holds a zero.
bool contains(const std::vector<std::uint32_t>& values, xcb_atom_t atom) {
    return atom != XCB_NONE && std::find(values.begin(), values.end(), atom) != values.end();
}

// The whole window as the user sees it: the client with its own border,
// grown by the frame the window manager drew around it.
PixelRect frameOf(const WindowReplies& r) {
    // Example: a client whose origin is at (100, 50), sized 200x100 with a border of 1, gives the
    // outer rect (99, 49, 202, 102). Extents of left 2, right 2, top 20 and bottom 2 then give
    // (97, 29, 206, 124).
    int border = r.geometry->border_width;
    PixelRect outer{r.position->dst_x - border, r.position->dst_y - border, r.geometry->width + 2 * border,
                    r.geometry->height + 2 * border};
    auto e = values32(r.extents.get(), XCB_ATOM_CARDINAL);
    // With fewer than four values, including no property at all, the window ends at its own
    // border.
    if (e.size() < 4) return outer;
    for (auto& v : e) v = std::min(v, MAX_EXTENT);
    int left = int(e[0]), right = int(e[1]), top = int(e[2]), bottom = int(e[3]);
    return {outer.x - left, outer.y - top, outer.w + left + right, outer.h + top + bottom};
}

// EWMH lists the stacking order bottom to top; reversing it puts the topmost window first, which
// is the order the records come out in.
std::vector<xcb_window_t> frontToBack(std::vector<std::uint32_t> bottomToTop) {
    std::reverse(bottomToTop.begin(), bottomToTop.end());
    return {bottomToTop.begin(), bottomToTop.end()};
}

}  // namespace

// A scale of zero or less falls back to 1. The point space starts from an empty frame so
// conversions answer something even when the connection is unusable and no scan runs.
X11Desktop::X11Desktop(xcb_connection_t* connection, int screenNumber, double scale)
    : conn_(connection), scaleFactor_(scale > 0 ? scale : 1.0) {
    space_ = PointSpace({}, scaleFactor_);
    if (!conn_ || xcb_connection_has_error(conn_)) return;

    // A screenNumber beyond the last screen leaves root_ at the first screen's root.
    auto roots = xcb_setup_roots_iterator(xcb_get_setup(conn_));
    if (roots.rem == 0) return;
    root_ = roots.data->root;  // the first screen unless the asked one exists
    for (int n = 0; roots.rem; xcb_screen_next(&roots), ++n) {
        if (n == screenNumber) root_ = roots.data->root;
    }

    // Both extension queries are sent without waiting, so they are in flight while the atoms are
    // interned.
    xcb_prefetch_extension_data(conn_, &xcb_randr_id);
    xcb_prefetch_extension_data(conn_, &xcb_screensaver_id);
    atoms_ = Atoms::intern(conn_);
    const auto* randr = xcb_get_extension_data(conn_, &xcb_randr_id);
    if (randr && randr->present) {
        // The headers' own version, as a toolkit sharing the connection asks
        // for, so that asking again never lowers what it negotiated.
        auto version = xcbWait(xcb_randr_query_version_reply, conn_,
                               xcb_randr_query_version(conn_, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION));
        // Monitor requests came with RandR 1.5: version 1.4 gives false, while 1.6 or 2.0 give
        // true.
        hasMonitors_ = version && (version->major_version > 1 ||
                                   (version->major_version == 1 && version->minor_version >= 5));
    }
    const auto* saver = xcb_get_extension_data(conn_, &xcb_screensaver_id);
    hasScreenSaver_ = saver && saver->present;
    // Fills monitors_ and screens_ so screens() has an answer before the first windowList().
    scan();
}

// root_ stays XCB_NONE when the connection was null or broken at construction or listed no
// screens, so every query returns early in those cases.
bool X11Desktop::usable() const { return conn_ && root_ != XCB_NONE && !xcb_connection_has_error(conn_); }

std::optional<std::vector<WindowRecord>> X11Desktop::windowList() { return scan(); }

// roundTrips_ counts the waits for lastScanRoundTrips(); it is reset first so a failed scan
// reports 0.
std::optional<std::vector<WindowRecord>> X11Desktop::scan() {
    roundTrips_ = 0;
    if (!usable()) return std::nullopt;

    // First wait: what the window manager lists, and the monitors.
    auto checkC = askProperty(conn_, root_, atoms_.netSupportingWmCheck, XCB_ATOM_WINDOW, 1);
    auto stackC = askProperty(conn_, root_, atoms_.netClientListStacking, XCB_ATOM_WINDOW, LIST_MAX);
    auto deskC = askProperty(conn_, root_, atoms_.netCurrentDesktop, XCB_ATOM_CARDINAL, 1);
    auto rootC = xcb_get_geometry(conn_, root_);
    auto treeC = xcb_query_tree(conn_, root_);
    std::optional<xcb_randr_get_monitors_cookie_t> monitorsC;
    // Asks only for active monitors.
    if (hasMonitors_) monitorsC = xcb_randr_get_monitors(conn_, root_, 1);
    ++roundTrips_;
    auto check = xcbWait(xcb_get_property_reply, conn_, checkC);
    auto stack = xcbWait(xcb_get_property_reply, conn_, stackC);
    auto desk = xcbWait(xcb_get_property_reply, conn_, deskC);
    auto rootGeometry = xcbWait(xcb_get_geometry_reply, conn_, rootC);
    auto tree = xcbWait(xcb_query_tree_reply, conn_, treeC);
    XcbReply<xcb_randr_get_monitors_reply_t> monitorList;
    if (monitorsC) monitorList = xcbWait(xcb_randr_get_monitors_reply, conn_, *monitorsC);
    // Every first-step reply has already been taken when this returns, so no cookie is left
    // pending. The cached monitors are kept unchanged.
    if (!rootGeometry) return std::nullopt;
    PixelRect rootRect{0, 0, rootGeometry->width, rootGeometry->height};

    // Monitors, primary first; the root window when RandR names none.
    std::vector<PixelRect> frames;
    if (monitorList) {
        for (auto it = xcb_randr_get_monitors_monitors_iterator(monitorList.get()); it.rem;
             xcb_randr_monitor_info_next(&it)) {
            const auto* m = it.data;
            // Zero-sized monitors are skipped. The primary is inserted at the front, so if several
            // carried the flag, the last one seen would come first.
            if (m->width == 0 || m->height == 0) continue;
            PixelRect r{m->x, m->y, m->width, m->height};
            if (m->primary) frames.insert(frames.begin(), r);
            else frames.push_back(r);
        }
    }
    if (frames.empty()) frames.push_back(rootRect);
    // Window bounds are measured from the primary monitor's frame, or from the root when there are
    // no monitors.
    PointSpace space(frames.front(), scaleFactor_);

    // Without an EWMH window manager the root's own children are the windows.
    std::vector<xcb_window_t> children;
    if (tree) {
        const xcb_window_t* kids = xcb_query_tree_children(tree.get());
        children.assign(kids, kids + xcb_query_tree_children_length(tree.get()));
        // The X server lists children bottom to top; reversing matches the front-to-back order of
        // the managed list.
        std::reverse(children.begin(), children.end());
    }
    auto checkWindow = value32(check.get(), XCB_ATOM_WINDOW);
    // Both a check window and a stacking list are needed before the EWMH list is trusted.
    bool managed = checkWindow && hasValues32(stack.get(), XCB_ATOM_WINDOW);

    // Second wait: everything about those windows. A window manager that
    // died leaves its root properties behind, so its check window must still
    // point at itself.
    std::optional<xcb_get_property_cookie_t> selfC;
    // Sent before readWindows starts its batch, so this reply arrives within the second wait
    // instead of costing one of its own.
    if (managed) selfC = askProperty(conn_, *checkWindow, atoms_.netSupportingWmCheck, XCB_ATOM_WINDOW, 1);
    ++roundTrips_;
    auto windows = readWindows(conn_, managed ? frontToBack(values32(stack.get(), XCB_ATOM_WINDOW)) : children,
                               root_, atoms_);
    if (managed) {
        auto self = xcbWait(xcb_get_property_reply, conn_, *selfC);
        // A missing or different value means the window manager is gone. The stacking-list replies
        // are dropped, and the root's children are read in a third wait.
        if (value32(self.get(), XCB_ATOM_WINDOW) != checkWindow) {
            managed = false;
            ++roundTrips_;
            windows = readWindows(conn_, children, root_, atoms_);
        }
    }

    auto currentDesktop = value32(desk.get(), XCB_ATOM_CARDINAL);
    std::vector<WindowRecord> records;
    std::vector<Strut> struts;
    for (const WindowReplies& w : windows) {
        // A window that vanished since it was listed answers nothing.
        if (!w.geometry || !w.position || !w.attributes) continue;
        // Managed windows are kept even when unmapped; their iconic, hidden and desktop facts go
        // to windowLayer instead.
        bool viewable = w.attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        // Among the root's children only what is drawn counts as a window.
        if (!managed && (!viewable || w.attributes->_class == XCB_WINDOW_CLASS_INPUT_ONLY)) continue;

        auto states = values32(w.state.get(), XCB_ATOM_ATOM);
        // In WM_STATE the value 3 marks a minimized window.
        auto wmState = value32(w.wmState.get(), atoms_.wmState);
        WindowFacts facts;
        facts.viewable = viewable;
        facts.iconic = wmState == ICONIC_STATE;
        facts.hidden = contains(states, atoms_.netWmStateHidden);
        facts.above = contains(states, atoms_.netWmStateAbove);
        facts.overrideRedirect = w.attributes->override_redirect;
        facts.desktop = value32(w.desktop.get(), XCB_ATOM_CARDINAL);
        facts.currentDesktop = currentDesktop;
        facts.kind = windowKind(values32(w.type.get(), XCB_ATOM_ATOM), atoms_);
        std::int64_t windowLayer = kuzo::windowLayer(facts);

        WindowRecord r;
        // The record's number is the X window id.
        r.number = std::int64_t{w.window};
        if (auto pid = value32(w.pid.get(), XCB_ATOM_CARDINAL)) r.ownerPid = std::int64_t{*pid};
        r.layer = windowLayer;
        // The opacity property scales 0..1 onto 0..0xFFFFFFFF, so 0x7FFFFFFF gives about 0.5.
        // Without the property, alpha keeps its default.
        if (auto opacity = value32(w.opacity.get(), XCB_ATOM_CARDINAL)) r.alpha = *opacity / double(0xFFFFFFFFu);
        // Top-left-origin points relative to the primary monitor, as the header describes.
        r.bounds = space.topLeftBounds(frameOf(w));
        records.push_back(std::move(r));

        // A panel that is not on screen reserves nothing.
        if (windowLayer != layer::HIDDEN) {
            // Struts are measured from the root window's edges, so they are given the root's size
            // rather than a monitor's.
            auto own = strutsOf(values32(w.strutPartial.get(), XCB_ATOM_CARDINAL),
                                values32(w.strut.get(), XCB_ATOM_CARDINAL), rootRect.w, rootRect.h);
            struts.insert(struts.end(), own.begin(), own.end());
        }
    }

    std::vector<Monitor> monitors;
    // Every monitor is cut by the struts of all windows; visibleArea decides which of them touch
    // it.
    for (const PixelRect& f : frames) monitors.push_back({f, visibleArea(f, struts)});
    // The cache is replaced only by a scan that got this far.
    setMonitors(std::move(monitors));
    return records;
}

// Expects a nonempty list; scan always supplies at least the root rectangle. screens_ stays
// parallel to monitors_ index by index, which mainScreen relies on.
void X11Desktop::setMonitors(std::vector<Monitor> monitors) {
    monitors_ = std::move(monitors);
    space_ = PointSpace(monitors_.front().frame, scaleFactor_);
    screens_.clear();
    for (const Monitor& m : monitors_) screens_.push_back({space_.frame(m.frame), space_.frame(m.visible)});
}

std::vector<Screen> X11Desktop::screens() { return screens_; }

// Waits for the server on every call. The pointer's root pixels are matched against the pixel
// frames, and the screen at the same index is returned.
std::optional<Screen> X11Desktop::mainScreen() {
    if (!usable()) return std::nullopt;
    auto p = xcbWait(xcb_query_pointer_reply, conn_, xcb_query_pointer(conn_, root_));
    if (!p || !p->same_screen) return std::nullopt;
    for (std::size_t i = 0; i < monitors_.size(); ++i) {
        if (monitors_[i].frame.contains(p->root_x, p->root_y)) return screens_[i];
    }
    return std::nullopt;
}

// Replies that nobody took are discarded before their cookies are reset, so the connection does
// not keep them queued.
void X11Desktop::beginFrame() {
    if (pointerAsked_) xcb_discard_reply(conn_, pointerAsked_->sequence);
    if (idleAsked_) xcb_discard_reply(conn_, idleAsked_->sequence);
    pointerAsked_.reset();
    idleAsked_.reset();
    if (!usable()) return;
    pointerAsked_ = xcb_query_pointer(conn_, root_);
    if (hasScreenSaver_) idleAsked_ = xcb_screensaver_query_info(conn_, root_);
}

// Takes the cookie beginFrame sent, or asks now. Clearing it first means each cookie is waited on
// only once. Example: 2500 ms without input gives 2.5.
double X11Desktop::idleSeconds() {
    if (!usable() || !hasScreenSaver_) return 0;
    auto cookie = idleAsked_ ? *idleAsked_ : xcb_screensaver_query_info(conn_, root_);
    idleAsked_.reset();
    auto info = xcbWait(xcb_screensaver_query_info_reply, conn_, cookie);
    return info ? info->ms_since_user_input / 1000.0 : 0;
}

// Answers with the last known position when the connection is unusable.
Point X11Desktop::pointer() {
    if (!usable()) return lastPointer_;
    auto cookie = pointerAsked_ ? *pointerAsked_ : xcb_query_pointer(conn_, root_);
    pointerAsked_.reset();
    auto p = xcbWait(xcb_query_pointer_reply, conn_, cookie);
    // On another X screen the position means nothing here; keep the last one.
    if (p && p->same_screen) lastPointer_ = space_.toPoints({double(p->root_x), double(p->root_y)});
    return lastPointer_;
}

std::int64_t X11Desktop::processId() { return getpid(); }

}  // namespace kuzo
