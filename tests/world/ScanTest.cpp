/*
 * Tests scan(), which turns the desktop's window list into platforms, together with walls() and
 * occluded(). Kept windows come first, in list order, in bottom-left coordinates flipped by the
 * first screen's height, each taking its record's index as its order. One floor per screen follows
 * them. The filter table pins which record fields and value types are read and which are ignored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PetRig.h"

namespace kuzo::test {
namespace {

class ScanTest : public ::testing::Test {
protected:
    // Each test starts from the 1440×900 primary screen and an empty window list that it fills
    // through the windows reference.
    ScanTest() { rig.oneScreen(); }
    PetRig rig;
    FakeDesktop& desktop = rig.desktop();
    std::vector<WindowRecord>& windows = *desktop.windows;
};

// 900 − 100 − 300 = 500 is the new bottom edge; the second platform is the screen's floor.
TEST_F(ScanTest, FlipsWindowsIntoBottomLeftCoordinatesOfThePrimaryScreen) {
    windows.push_back(FakeDesktop::window(7, Rect{200, 100, 400, 300}));
    auto plats = rig.pet.scan();
    ASSERT_EQ(plats.size(), 2u);
    EXPECT_EQ(plats[0], (Plat{7, Rect{200, 500, 400, 300}, 0}));
    EXPECT_EQ(plats[0].rect.maxY(), 800);
}

// The second screen is 1080 high, but the flip still uses 900: 900 − 100 − 300 = 500.
TEST_F(ScanTest, TheFlipUsesTheFirstScreensHeightEvenWhenAnotherIsTaller) {
    desktop.screenList.push_back(screenOf(Rect{1440, 0, 1920, 1080}));
    windows.push_back(FakeDesktop::window(7, Rect{1600, 100, 400, 300}));
    EXPECT_EQ(rig.pet.scan()[0].rect, (Rect{1600, 500, 400, 300}));
}

TEST_F(ScanTest, TheFlipUsesTheScreensTheWindowListWasTakenOn) {
    // The primary screen grows while the list is read: its bounds belong to
    // the new screen, so the flip must use the new height.
    desktop.onWindowList = [&] { desktop.screenList = {screenOf(Rect{0, 0, 1920, 1080})}; };
    windows.push_back(FakeDesktop::window(7, Rect{200, 100, 400, 300}));
    // 1080 − 100 − 300 = 680, so the screens are read after the window list.
    EXPECT_EQ(rig.pet.scan()[0].rect, (Rect{200, 680, 400, 300}));
}

// The layer-25 record is rejected but keeps its index 0. The kept windows therefore get orders 1
// and 2, and order comparisons match the raw list.
TEST_F(ScanTest, OrderCountsRejectedRecords) {
    WindowRecord bar = FakeDesktop::window(1, Rect{0, 0, 1440, 30});
    bar.layer = std::int64_t{25};
    windows = {bar, FakeDesktop::window(2, Rect{10, 100, 300, 200}), FakeDesktop::window(3, Rect{50, 150, 300, 200})};
    auto plats = rig.pet.scan();
    ASSERT_EQ(plats.size(), 3u);
    EXPECT_EQ(plats[0].id, 2);
    EXPECT_EQ(plats[0].order, 1);
    EXPECT_EQ(plats[1].id, 3);
    EXPECT_EQ(plats[1].order, 2);
}

struct RecordCase {
    std::string name;
    std::function<void(WindowRecord&)> change;
    std::optional<std::int64_t> id;  // nullopt: not a platform
};

class RecordFilter : public ScanTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordFilter, KeepsOnlyOrdinaryVisibleWindowsOfOtherProcesses) {
    // The base record is ordinary: 400 by 300, layer 0, alpha 1, owned by another process.
    WindowRecord r = FakeDesktop::window(9, Rect{100, 100, 400, 300});
    GetParam().change(r);
    windows = {r};
    auto plats = rig.pet.scan();
    ASSERT_FALSE(plats.empty());
    bool kept = plats.front().id >= 0;  // the floor alone has a negative id
    ASSERT_EQ(kept, GetParam().id.has_value());
    if (kept) {
        EXPECT_EQ(plats.front().id, *GetParam().id);
    }
}

using R = WindowRecord;
const std::int64_t OWN = 4242;  // FakeDesktop's process id

// A window must be wider than 100 and taller than 50. An alpha of 0.1 or an integer 0 drops it,
// while 0.11, an integer 1, a missing alpha and a text alpha all pass. The layer must be the
// integer 0. Only an integer owner equal to the own process drops a window. Bounds must be a
// rectangle. A missing or non-integer number keeps the window with id 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordFilter,
    ::testing::Values(
        RecordCase{"ordinary", [](R&) {}, 9},
        RecordCase{"width100", [](R& r) { r.bounds = Rect{0, 0, 100, 300}; }, std::nullopt},
        RecordCase{"height50", [](R& r) { r.bounds = Rect{0, 0, 300, 50}; }, std::nullopt},
        RecordCase{"size101x51", [](R& r) { r.bounds = Rect{0, 0, 101, 51}; }, 9},
        RecordCase{"alpha0_1", [](R& r) { r.alpha = 0.1; }, std::nullopt},
        RecordCase{"alpha0_11", [](R& r) { r.alpha = 0.11; }, 9},
        RecordCase{"alphaMissing", [](R& r) { r.alpha.reset(); }, 9},
        RecordCase{"alphaInteger0", [](R& r) { r.alpha = std::int64_t{0}; }, std::nullopt},
        RecordCase{"alphaInteger1", [](R& r) { r.alpha = std::int64_t{1}; }, 9},
        RecordCase{"alphaText", [](R& r) { r.alpha = std::string("0"); }, 9},
        RecordCase{"layerMissing", [](R& r) { r.layer.reset(); }, std::nullopt},
        RecordCase{"layer3", [](R& r) { r.layer = std::int64_t{3}; }, std::nullopt},
        RecordCase{"layer25", [](R& r) { r.layer = std::int64_t{25}; }, std::nullopt},
        RecordCase{"layerDouble0", [](R& r) { r.layer = 0.0; }, std::nullopt},
        RecordCase{"layerText", [](R& r) { r.layer = std::string("0"); }, std::nullopt},
        RecordCase{"ownProcess", [](R& r) { r.ownerPid = OWN; }, std::nullopt},
        RecordCase{"ownProcessAsDouble", [](R& r) { r.ownerPid = static_cast<double>(OWN); }, 9},
        RecordCase{"ownerMissing", [](R& r) { r.ownerPid.reset(); }, 9},
        RecordCase{"otherProcess", [](R& r) { r.ownerPid = OWN + 1; }, 9},
        RecordCase{"boundsMissing", [](R& r) { r.bounds.reset(); }, std::nullopt},
        RecordCase{"boundsText", [](R& r) { r.bounds = std::string("{0,0,400,300}"); }, std::nullopt},
        RecordCase{"boundsNumber", [](R& r) { r.bounds = 400.0; }, std::nullopt},
        RecordCase{"numberMissing", [](R& r) { r.number.reset(); }, 0},
        RecordCase{"numberDouble", [](R& r) { r.number = 9.0; }, 0},
        RecordCase{"numberText", [](R& r) { r.number = std::string("9"); }, 0}),
    [](const auto& info) { return info.param.name; });

// Each floor is 10 thick, with its top on the bottom edge of a screen's visible frame: 70 for the
// first screen and 0 for the second. Floors get ids −1 and −2 in screen order, and the largest
// int64 order places them behind every window.
TEST_F(ScanTest, FloorsLieUnderEachVisibleFrameBehindEveryWindow) {
    desktop.screenList = {Screen{Rect{0, 0, 1440, 900}, Rect{0, 70, 1440, 805}},
                          Screen{Rect{1440, 0, 1920, 1080}, Rect{1440, 0, 1920, 1050}}};
    windows = {FakeDesktop::window(5, Rect{100, 100, 400, 300})};
    auto plats = rig.pet.scan();
    ASSERT_EQ(plats.size(), 3u);
    EXPECT_EQ(plats[0].id, 5);
    EXPECT_EQ(plats[1], floorPlat(-1, Rect{0, 60, 1440, 10}));
    EXPECT_EQ(plats[1].rect.maxY(), 70);
    EXPECT_EQ(plats[2], floorPlat(-2, Rect{1440, -10, 1920, 10}));
    EXPECT_EQ(plats[2].order, 9223372036854775807);
}

// A nullopt list yields no windows but still the floor.
TEST_F(ScanTest, NoUsableWindowListLeavesTheFloorsOnly) {
    desktop.windows = std::nullopt;
    auto plats = rig.pet.scan();
    ASSERT_EQ(plats.size(), 1u);
    EXPECT_EQ(plats[0].id, -1);
}

// With no screens the flip height is 0, so y = 0 − 100 − 300 = −400.
TEST_F(ScanTest, WithoutScreensWindowsFlipAroundZeroAndThereAreNoFloors) {
    desktop.screenList.clear();
    windows = {FakeDesktop::window(5, Rect{100, 100, 400, 300})};
    auto plats = rig.pet.scan();
    ASSERT_EQ(plats.size(), 1u);
    EXPECT_EQ(plats[0].rect, (Rect{100, -400, 400, 300}));
}

// Walls run 25 inside the outermost left and right screen edges and 100 below the highest screen
// top. With one screen that is 1440 − 25 = 1415 and 900 − 100 = 800; with the second it is 3360 −
// 25 = 3335 and 1080 − 100 = 980.
TEST(Walls, SpanEveryScreenInsetFromTheSidesAndBelowTheTop) {
    PetRig rig;
    rig.oneScreen();
    Walls one = rig.pet.walls();
    EXPECT_EQ(one.left, 25);
    EXPECT_EQ(one.right, 1415);
    EXPECT_EQ(one.top, 800);

    rig.desktop().screenList.push_back(screenOf(Rect{1440, 0, 1920, 1080}));
    Walls two = rig.pet.walls();
    EXPECT_EQ(two.left, 25);
    EXPECT_EQ(two.right, 3335);
    EXPECT_EQ(two.top, 980);

    // A screen to the left of the primary one moves the left wall.
    rig.desktop().screenList.push_back(screenOf(Rect{-1280, 100, 1280, 1024}));
    // −1280 + 25 = −1255, and the new screen's top, 100 + 1024 = 1124, is now the highest, giving
    // 1024.
    EXPECT_EQ(rig.pet.walls().left, -1255);
    EXPECT_EQ(rig.pet.walls().top, 1024);
}

// The empty case shows as left exceeding right.
TEST(Walls, WithoutScreensEncloseNothing) {
    PetRig rig;
    Walls w = rig.pet.walls();
    EXPECT_GT(w.left, w.right);
}

// p: a window platform with id 5, order 3, spanning x 100..400, top 300; the
// probe at x lies at y 302.
struct CoverCase {
    std::string name;
    Plat p;
    Plat q;
    double x;
    bool covered;
};

class Occluded : public ::testing::TestWithParam<CoverCase> {};

const Plat P = windowPlat(5, Rect{100, 100, 300, 200}, 3);
const Rect OVER{200, 250, 100, 100};  // holds (250, 302)

// q covers p only when q has a strictly lower order and a nonzero id, and p is neither a floor nor
// id 0. The probe 2 above p's top must also fall inside q, with q's left and bottom edges included
// and its right and top edges excluded.
TEST_P(Occluded, OnlyNumberedWindowsInFrontCoverAndEdgesAreHalfOpen) {
    PetRig rig;
    const CoverCase& c = GetParam();
    // q is listed first, but its place in the list does not decide coverage, as OccludedList
    // shows.
    rig.pet.plats = {c.q, c.p};
    EXPECT_EQ(rig.pet.occluded(c.p, c.x), c.covered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Occluded,
    ::testing::Values(CoverCase{"inFront", P, windowPlat(6, OVER, 2), 250, true},
                      CoverCase{"sameOrder", P, windowPlat(6, OVER, 3), 250, false},
                      CoverCase{"behind", P, windowPlat(6, OVER, 4), 250, false},
                      CoverCase{"idZeroInFront", P, windowPlat(0, OVER, 0), 250, false},
                      CoverCase{"floorNeverCovered", Plat{-1, P.rect, FLOOR_ORDER}, windowPlat(6, OVER, 2), 250, false},
                      CoverCase{"idZeroNeverCovered", Plat{0, P.rect, 3}, windowPlat(6, OVER, 2), 250, false},
                      CoverCase{"probeOnBottomEdge", P, windowPlat(6, Rect{200, 302, 100, 100}, 2), 250, true},
                      CoverCase{"probeOnTopEdge", P, windowPlat(6, Rect{200, 202, 100, 100}, 2), 250, false},
                      CoverCase{"probeOnLeftEdge", P, windowPlat(6, OVER, 2), 200, true},
                      CoverCase{"probeOnRightEdge", P, windowPlat(6, OVER, 2), 300, false},
                      CoverCase{"belowTheProbe", P, windowPlat(6, Rect{200, 250, 100, 51.9}, 2), 250, false}),
    [](const auto& info) { return info.param.name; });

// Window 6 is listed after P yet covers it, because its order of 1 is lower. At x 350 the probe
// lies outside window 6, and window 8 is far away.
TEST(OccludedList, FindsACoveringWindowAnywhereInTheList) {
    PetRig rig;
    rig.pet.plats = {windowPlat(8, Rect{0, 0, 50, 50}, 0), P, windowPlat(6, OVER, 1)};
    EXPECT_TRUE(rig.pet.occluded(P, 250));
    EXPECT_FALSE(rig.pet.occluded(P, 350));
}

}  // namespace
}  // namespace kuzo::test
