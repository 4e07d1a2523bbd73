#pragma once
// The layer of a window record. The core takes a window as a platform only
// at layer 0, so 0 is kept for what a user thinks of as an application
// window on screen now; the other values order roughly like the usual
// window levels, behind (< 0) or in front (> 0) of the ordinary ones.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/x11/Atoms.h"

namespace kuzo {

namespace layer {
inline constexpr std::int64_t DESKTOP = -20;   // the desktop background and its icons
inline constexpr std::int64_t HIDDEN = -1;     // minimised, unmapped or on another desktop
inline constexpr std::int64_t NORMAL = 0;      // application windows and their dialogs
inline constexpr std::int64_t FLOATING = 3;    // always on top, tool palettes, splash screens
inline constexpr std::int64_t DOCK = 20;       // panels and docks
inline constexpr std::int64_t POPUP = 101;     // menus, tooltips, notifications, drag icons
}  // namespace layer

// What a window says about its purpose, reduced to what decides its layer.
// Dialogs count as normal: they are framed, movable windows of an
// application, like a transient window without a type (which EWMH also
// calls a dialog).
enum class WindowKind { NORMAL, DESKTOP, DOCK, FLOATING, POPUP };

// The first type in the _NET_WM_WINDOW_TYPE list that is known; the list
// is in order of preference, and a window without a known type is normal.
WindowKind windowKind(const std::vector<std::uint32_t>& types, const Atoms& atoms);

struct WindowFacts {
    bool viewable = true;          // mapped, and every ancestor mapped
    bool iconic = false;           // WM_STATE says Iconic
    bool hidden = false;           // _NET_WM_STATE_HIDDEN
    bool above = false;            // _NET_WM_STATE_ABOVE
    bool overrideRedirect = false; // never managed: menus and tooltips
    std::optional<std::uint32_t> desktop;         // _NET_WM_DESKTOP
    std::optional<std::uint32_t> currentDesktop;  // the root's _NET_CURRENT_DESKTOP
    WindowKind kind = WindowKind::NORMAL;
};

// A window that is not on screen now is HIDDEN, whatever its kind.
std::int64_t windowLayer(const WindowFacts& facts);

}  // namespace kuzo
