/*
 * Teaches GoogleTest to print the geometry types when an assertion fails, by defining PrintTo in
 * their own namespace, where argument-dependent lookup finds it. PixelRect prints with a "px"
 * prefix so it can be told apart from a Rect in points.
 */
#pragma once
// Readable failure messages for the geometry values.
#include <ostream>

#include "platform/Desktop.h"
#include "platform/x11/PixelRect.h"

namespace kuzo {

inline void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
inline void PrintTo(const PixelRect& r, std::ostream* os) {
    *os << "px(" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << ")";
}
inline void PrintTo(const Screen& s, std::ostream* os) {
    *os << "frame ";
    PrintTo(s.frame, os);
    *os << " visible ";
    PrintTo(s.visibleFrame, os);
}

}  // namespace kuzo
