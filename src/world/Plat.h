#pragma once
// One platform: a window's top edge or a screen's floor.
#include <cstdint>
#include <limits>

#include "platform/Geometry.h"

namespace kuzo {

// Floors stand behind every window.
inline constexpr std::int64_t FLOOR_ORDER = std::numeric_limits<std::int64_t>::max();

struct Plat {
    std::int64_t id = 0;     // window number; 0 without one; -1 - screen index for floors
    Rect rect;               // global, bottom-left origin; the walking surface is maxY
    std::int64_t order = 0;  // 0 frontmost; counts rejected windows too
    friend bool operator==(const Plat&, const Plat&) = default;
};

// The allowed range of the pet's centre and the highest foot line.
struct Walls {
    double left = 0;
    double right = 0;
    double top = 0;
};

}  // namespace kuzo
