#pragma once
// What the pet reads from the desktop it lives on. The core sees only this
// interface; the X11 layer and the scripted test desktop implement it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/Geometry.h"

namespace kuzo {

// A field of a window record as the window service gave it. The service may
// give any field with an unexpected kind, so the reader checks the kind.
using WindowField = std::variant<std::int64_t, double, std::string, Rect>;

// One on-screen window. Every field may be missing.
struct WindowRecord {
    std::optional<WindowField> number;    // window id, a positive integer
    std::optional<WindowField> ownerPid;  // owner's process id, an integer
    std::optional<WindowField> layer;     // 0 for ordinary application windows
    std::optional<WindowField> alpha;     // opacity, 0 to 1
    std::optional<WindowField> bounds;    // frame with a top-left origin, y down
};

struct Screen {
    Rect frame;         // global, bottom-left origin
    Rect visibleFrame;  // the frame less panels and docks
    friend bool operator==(const Screen&, const Screen&) = default;
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // On-screen windows without desktop elements, front to back; nullopt when
    // the window service gave nothing usable.
    virtual std::optional<std::vector<WindowRecord>> windowList() = 0;
    // Every screen, the primary first. Empty while monitors are reconfigured.
    virtual std::vector<Screen> screens() = 0;
    // The screen the user works on; nullopt when the platform cannot tell.
    virtual std::optional<Screen> mainScreen() = 0;
    // Seconds since the user's last input of any kind.
    virtual double idleSeconds() = 0;
    // The global pointer position.
    virtual Point pointer() = 0;
    // This process's id, to keep its own windows out of the platform list.
    virtual std::int64_t processId() = 0;
};

}  // namespace kuzo
