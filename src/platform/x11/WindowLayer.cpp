/*
 * Maps what is known of a window to a layer number: windowKind reduces its type list to a kind,
 * and windowLayer weighs that kind against the window's state and desktop.
 */
#include "platform/x11/WindowLayer.h"

namespace kuzo {

namespace {
constexpr std::uint32_t ALL_DESKTOPS = 0xFFFFFFFF;
}

WindowKind windowKind(const std::vector<std::uint32_t>& types, const Atoms& a) {
    for (std::uint32_t t : types) {
        // Skipped so that a NONE entry cannot match an atom in `a` that is itself XCB_NONE.
        if (t == XCB_NONE) continue;
        if (t == a.typeNormal || t == a.typeDialog) return WindowKind::NORMAL;
        if (t == a.typeDesktop) return WindowKind::DESKTOP;
        if (t == a.typeDock) return WindowKind::DOCK;
        if (t == a.typeToolbar || t == a.typeMenu || t == a.typeUtility || t == a.typeSplash) {
            return WindowKind::FLOATING;
        }
        if (t == a.typeDropdownMenu || t == a.typePopupMenu || t == a.typeTooltip ||
            t == a.typeNotification || t == a.typeCombo || t == a.typeDnd) {
            return WindowKind::POPUP;
        }
    }
    return WindowKind::NORMAL;
}

std::int64_t windowLayer(const WindowFacts& f) {
    // Elsewhere only when both desktops are known and the window is not on all desktops; without
    // either value it counts as on the current one.
    bool elsewhere = f.desktop && f.currentDesktop && *f.desktop != ALL_DESKTOPS && *f.desktop != *f.currentDesktop;
    if (!f.viewable || f.iconic || f.hidden || elsewhere) return layer::HIDDEN;
    // Override-redirect windows rank as popups whatever type they claim.
    if (f.overrideRedirect) return layer::POPUP;
    switch (f.kind) {
        case WindowKind::DESKTOP: return layer::DESKTOP;
        case WindowKind::DOCK: return layer::DOCK;
        case WindowKind::FLOATING: return layer::FLOATING;
        case WindowKind::POPUP: return layer::POPUP;
        case WindowKind::NORMAL: break;
    }
    return f.above ? layer::FLOATING : layer::NORMAL;
}

}  // namespace kuzo
