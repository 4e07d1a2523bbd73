// Which windows count as ordinary application windows on screen (layer 0),
// decided from the facts a scan reads.
#include <gtest/gtest.h>

#include "platform/x11/WindowLayer.h"

namespace kuzo {
namespace {

// One row of the layer table: the name becomes the test's suffix through the naming lambda below,
// the facts go to windowLayer, and the layer is the result it must give.
struct LayerCase {
    const char* name;
    WindowFacts facts;
    std::int64_t layer;
};

// Starts from a default WindowFacts and applies one edit, so each row names only the fields it
// changes; the "plain" row shows that the defaults alone give NORMAL. Captureless lambdas convert
// to the function pointer this takes.
WindowFacts facts(void (*edit)(WindowFacts&)) {
    WindowFacts f;
    edit(f);
    return f;
}

class LayerRules : public testing::TestWithParam<LayerCase> {};

// windowLayer works on the facts alone, so these cases need no display.
TEST_P(LayerRules, GivesTheLayer) { EXPECT_EQ(windowLayer(GetParam().facts), GetParam().layer); }

// The rows fix the precedence: any hiding fact (unmapped, iconic, hidden state, another desktop)
// beats dock and above, dock beats above, and override-redirect gives POPUP. A desktop mismatch
// hides only when both desktop and currentDesktop are set, as desktopWithoutCurrent and
// currentWithoutDesktop show.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayerRules,
    testing::Values(
        LayerCase{"plain", WindowFacts{}, layer::NORMAL},
        LayerCase{"onCurrentDesktop", facts([](auto& f) { f.desktop = 2; f.currentDesktop = 2; }), layer::NORMAL},
        LayerCase{"onAllDesktops", facts([](auto& f) { f.desktop = 0xFFFFFFFF; f.currentDesktop = 3; }), layer::NORMAL},
        LayerCase{"desktopWithoutCurrent", facts([](auto& f) { f.desktop = 5; }), layer::NORMAL},
        LayerCase{"currentWithoutDesktop", facts([](auto& f) { f.currentDesktop = 1; }), layer::NORMAL},
        LayerCase{"otherDesktop", facts([](auto& f) { f.desktop = 1; f.currentDesktop = 0; }), layer::HIDDEN},
        LayerCase{"unmapped", facts([](auto& f) { f.viewable = false; }), layer::HIDDEN},
        LayerCase{"iconic", facts([](auto& f) { f.iconic = true; }), layer::HIDDEN},
        LayerCase{"hiddenState", facts([](auto& f) { f.hidden = true; }), layer::HIDDEN},
        LayerCase{"hiddenDock", facts([](auto& f) { f.kind = WindowKind::DOCK; f.viewable = false; }), layer::HIDDEN},
        LayerCase{"hiddenAbove", facts([](auto& f) { f.above = true; f.iconic = true; }), layer::HIDDEN},
        LayerCase{"above", facts([](auto& f) { f.above = true; }), layer::FLOATING},
        LayerCase{"dock", facts([](auto& f) { f.kind = WindowKind::DOCK; }), layer::DOCK},
        LayerCase{"dockAbove", facts([](auto& f) { f.kind = WindowKind::DOCK; f.above = true; }), layer::DOCK},
        LayerCase{"desktopKind", facts([](auto& f) { f.kind = WindowKind::DESKTOP; }), layer::DESKTOP},
        LayerCase{"utility", facts([](auto& f) { f.kind = WindowKind::FLOATING; }), layer::FLOATING},
        LayerCase{"popup", facts([](auto& f) { f.kind = WindowKind::POPUP; }), layer::POPUP},
        LayerCase{"overrideRedirect", facts([](auto& f) { f.overrideRedirect = true; }), layer::POPUP}),
    [](const auto& info) { return std::string(info.param.name); });

// The types are listed in the order the window's type property holds them, because that order
// decides the result.
struct KindCase {
    const char* name;
    std::vector<std::uint32_t> types;
    WindowKind kind;
};

// Made-up atom numbers: the rules depend only on which atom is which.
Atoms fakeAtoms() {
    // Every type atom gets a distinct nonzero number, so no two kinds can be mistaken for each
    // other.
    Atoms a;
    a.typeNormal = 101;
    a.typeDialog = 102;
    a.typeDock = 103;
    a.typeDesktop = 104;
    a.typeUtility = 105;
    a.typeSplash = 106;
    a.typeTooltip = 107;
    a.typeDnd = 108;
    a.typeToolbar = 109;
    a.typeMenu = 110;
    a.typeDropdownMenu = 111;
    a.typePopupMenu = 112;
    a.typeNotification = 113;
    a.typeCombo = 114;
    return a;
}

class WindowKinds : public testing::TestWithParam<KindCase> {};

// windowKind walks the list in order and stops at the first atom it recognises; unrecognised
// numbers such as 999 are skipped.
TEST_P(WindowKinds, TakeTheFirstKnownType) { EXPECT_EQ(windowKind(GetParam().types, fakeAtoms()), GetParam().kind); }

// Dialogs count as NORMAL, splash as FLOATING and tooltip as POPUP. An empty list or one with only
// unknown atoms falls back to NORMAL, and normalBeforeDock shows that a known NORMAL type ends the
// search even when a dock type follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowKinds,
    testing::Values(KindCase{"none", {}, WindowKind::NORMAL},
                    KindCase{"dialog", {102}, WindowKind::NORMAL},
                    KindCase{"dock", {103}, WindowKind::DOCK},
                    KindCase{"desktop", {104}, WindowKind::DESKTOP},
                    KindCase{"splash", {106}, WindowKind::FLOATING},
                    KindCase{"tooltip", {107}, WindowKind::POPUP},
                    KindCase{"unknownThenDock", {999, 103}, WindowKind::DOCK},
                    KindCase{"normalBeforeDock", {101, 103}, WindowKind::NORMAL},
                    KindCase{"dockBeforeNormal", {103, 101}, WindowKind::DOCK},
                    KindCase{"onlyUnknown", {999, 998}, WindowKind::NORMAL}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuzo
