// Reserved panel space: read from the strut properties and taken off each
// monitor on its own.
#include <gtest/gtest.h>

#include "platform/x11/Struts.h"
#include "x11/Printers.h"

namespace kuzo {

// Looks up the side's name by the enum's integer value.
inline void PrintTo(const Strut& s, std::ostream* os) {
    const char* sides[] = {"left", "right", "top", "bottom"};
    *os << sides[int(s.side)] << " ";
    PrintTo(s.area, os);
}

namespace {

using Values = std::vector<std::uint32_t>;

struct ReadCase {
    const char* name;
    Values partial;
    Values full;
    // Expected pixel rectangles reserved on the root.
    std::vector<Strut> struts;  // on a 1280 x 800 root
};

class StrutReading : public testing::TestWithParam<ReadCase> {};

TEST_P(StrutReading, GivesTheReservedAreas) {
    // The root size bounds every reserved area: thickness is clamped to it and the span is clipped
    // to it.
    EXPECT_EQ(strutsOf(GetParam().partial, GetParam().full, 1280, 800), GetParam().struts);
}

// A partial strut's span ends inclusively, so bottom 40 from x 0 to 639 gives {0, 800 - 40 = 760,
// 640, 40}. A valid 12-value partial strut replaces the full one, but a shorter one falls back to
// it. A span ending before it starts, or starting past the root, yields nothing; an end past the
// root is clipped to 1279, giving width 1280 - 600 = 680, and an oversized thickness is clamped to
// 800.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrutReading,
    testing::Values(
        ReadCase{"nothing", {}, {}, {}},
        ReadCase{"bottomOfLeftHalf", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 639}, {}, {{Side::BOTTOM, {0, 760, 640, 40}}}},
        ReadCase{"leftBand", {50, 0, 0, 0, 100, 399, 0, 0, 0, 0, 0, 0}, {}, {{Side::LEFT, {0, 100, 50, 300}}}},
        ReadCase{"rightFullHeight", {0, 30, 0, 0, 0, 0, 0, 799, 0, 0, 0, 0}, {}, {{Side::RIGHT, {1250, 0, 30, 800}}}},
        ReadCase{"topOfRightHalf", {0, 0, 25, 0, 0, 0, 0, 0, 640, 1279, 0, 0}, {}, {{Side::TOP, {640, 0, 640, 25}}}},
        ReadCase{"fullStrut", {}, {0, 0, 0, 40}, {{Side::BOTTOM, {0, 760, 1280, 40}}}},
        ReadCase{"fullStrutTwoSides", {}, {10, 0, 20, 0}, {{Side::LEFT, {0, 0, 10, 800}}, {Side::TOP, {0, 0, 1280, 20}}}},
        ReadCase{"partialWins", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0, 639}, {0, 0, 30, 0}, {{Side::BOTTOM, {0, 760, 640, 40}}}},
        ReadCase{"shortPartialFallsBack", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 30, 0}, {{Side::TOP, {0, 0, 1280, 30}}}},
        ReadCase{"endBeforeStart", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 700, 600}, {}, {}},
        ReadCase{"endPastRoot", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 600, 99999}, {}, {{Side::BOTTOM, {600, 760, 680, 40}}}},
        ReadCase{"thickerThanRoot", {0, 0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 0, 0, 0, 1279}, {}, {{Side::BOTTOM, {0, 0, 1280, 800}}}},
        ReadCase{"startPastRoot", {0, 0, 0, 40, 0, 0, 0, 0, 0, 0, 5000, 6000}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AreaCase {
    const char* name;
    PixelRect monitor;
    std::vector<Strut> struts;
    PixelRect visible;
};

class VisibleAreas : public testing::TestWithParam<AreaCase> {};

TEST_P(VisibleAreas, LeaveOutWhatPanelsReserveOnThatMonitor) {
    // Only struts that overlap this monitor reduce its area, and each side is cut by its deepest
    // strut.
    EXPECT_EQ(visibleArea(GetParam().monitor, GetParam().struts), GetParam().visible);
}

const PixelRect LEFT_HALF{0, 0, 640, 800};
const PixelRect RIGHT_HALF{640, 0, 640, 800};
const Strut BOTTOM_OF_LEFT{Side::BOTTOM, {0, 760, 640, 40}};

// A top strut 30 deep cuts the upper of two stacked monitors but misses the lower one at y 400. A
// bottom strut reaching up to pixel 760 leaves the lower one 760 - 400 = 360 tall. Of two bottom
// struts, the one reaching up to 740 decides. When struts cover the whole width, the width becomes
// 0 rather than going negative, at x 640 or 400.
INSTANTIATE_TEST_SUITE_P(
    Cases, VisibleAreas,
    testing::Values(
        AreaCase{"noStruts", LEFT_HALF, {}, LEFT_HALF},
        AreaCase{"panelOnThisMonitor", LEFT_HALF, {BOTTOM_OF_LEFT}, {0, 0, 640, 760}},
        AreaCase{"panelOnTheOtherMonitor", RIGHT_HALF, {BOTTOM_OF_LEFT}, RIGHT_HALF},
        AreaCase{"upperOfStackedGetsTopPanel", {0, 0, 1280, 400}, {{Side::TOP, {0, 0, 1280, 30}}}, {0, 30, 1280, 370}},
        AreaCase{"lowerOfStackedKeepsTop", {0, 400, 1280, 400}, {{Side::TOP, {0, 0, 1280, 30}}}, {0, 400, 1280, 400}},
        AreaCase{"lowerOfStackedGetsBottomPanel", {0, 400, 1280, 400}, {{Side::BOTTOM, {0, 760, 1280, 40}}},
                 {0, 400, 1280, 360}},
        AreaCase{"twoSides", LEFT_HALF, {{Side::LEFT, {0, 0, 50, 800}}, {Side::TOP, {0, 0, 1280, 25}}}, {50, 25, 590, 775}},
        AreaCase{"rightPanel", RIGHT_HALF, {{Side::RIGHT, {1250, 0, 30, 800}}}, {640, 0, 610, 800}},
        AreaCase{"biggestStrutWins", LEFT_HALF, {{Side::BOTTOM, {0, 760, 640, 40}}, {Side::BOTTOM, {0, 740, 100, 60}}},
                 {0, 0, 640, 740}},
        // A panel under a monitor shorter than the root reserves down to
        // the root's bottom edge, as its strut must.
        AreaCase{"shorterMonitor", {0, 0, 640, 600}, {{Side::BOTTOM, {0, 560, 640, 240}}}, {0, 0, 640, 560}},
        AreaCase{"strutSwallowsMonitor", LEFT_HALF, {{Side::LEFT, {0, 0, 700, 800}}}, {640, 0, 0, 800}},
        AreaCase{"strutsMeetInTheMiddle", LEFT_HALF, {{Side::LEFT, {0, 0, 400, 800}}, {Side::RIGHT, {300, 0, 980, 800}}},
                 {400, 0, 0, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kuzo
