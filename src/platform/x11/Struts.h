#pragma once
// Space that panels and docks reserve at the edges of the root window
// (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT from older clients), applied per
// monitor: a panel at the bottom of one monitor leaves the others whole.
#include <cstdint>
#include <vector>

#include "platform/x11/PixelRect.h"

namespace kuzo {

enum class Side { LEFT, RIGHT, TOP, BOTTOM };

// `area` is the reserved rectangle in root pixels; `side` says which edge of
// a monitor it pushes in.
struct Strut {
    Side side;
    PixelRect area;
    friend bool operator==(const Strut&, const Strut&) = default;
};

// The reserved areas of one window. `partial` holds the 12 values of
// _NET_WM_STRUT_PARTIAL, `full` the 4 of _NET_WM_STRUT; the partial form wins
// when it is complete. Values that reach past the root are cut to it, and a
// side whose end lies before its start reserves nothing.
std::vector<Strut> strutsOf(const std::vector<std::uint32_t>& partial, const std::vector<std::uint32_t>& full,
                            int rootWidth, int rootHeight);

// The monitor less every reserved area that overlaps it, pushed in from the
// area's side; never negative in size.
PixelRect visibleArea(const PixelRect& monitor, const std::vector<Strut>& struts);

}  // namespace kuzo
