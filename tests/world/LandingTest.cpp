/*
 * Checks the two ways the pet meets platforms. landing(from, to) picks the top that catches a
 * falling pet at its x, and followPlat() carries a standing pet along with its window or lets it
 * go. Each case sets pet.plats directly, with each platform's order field standing for
 * front-to-back stacking.
 */
#include <gtest/gtest.h>

#include <string>

#include "PetRig.h"

namespace kuzo::test {
namespace {

struct LandingCase {
    std::string name;
    std::vector<Plat> plats;
    // x is the pet's position, and from and to are the heights at the start and end of the fall
    // step.
    double x, from, to;
    std::optional<std::int64_t> caught;  // id of the platform that catches the pet
};

class Landing : public ::testing::TestWithParam<LandingCase> {};

// A top counts when it lies between to and from + 0.5 inclusive: 500.5 and 480 catch, 500.51 and
// 479.9 do not. x must lie within the window, with both edges included. The highest qualifying top
// wins wherever it sits in the list. On equal tops the lower order wins, so a window beats a
// floor. A top with a window in front of it at the pet's x is passed over.
TEST_P(Landing, CatchesOnTheHighestUncoveredTopCrossed) {
    PetRig rig;
    const LandingCase& c = GetParam();
    rig.pet.plats = c.plats;
    rig.pet.x = c.x;
    auto got = rig.pet.landing(c.from, c.to);
    ASSERT_EQ(got.has_value(), c.caught.has_value());
    if (got) {
        EXPECT_EQ(got->id, *c.caught);
    }
}

// Window rectangles with the given top, spanning x 100..400.
Rect topAt(double top) { return Rect{100, top - 100, 300, 100}; }
// A floor with its top at 0, spanning the primary screen's width.
const Plat FLOOR = floorPlat(-1, Rect{0, -10, 1440, 10});

// In coveredTopIsSkipped, window 7 spans x 150..350 and y 420..520 in front of window 1. The spot
// just above top 490 at x 200 is covered, so the fall goes on to window 2's top at 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, Landing,
    ::testing::Values(
        LandingCase{"crossedTop", {windowPlat(1, topAt(490), 0)}, 200, 500, 480, 1},
        LandingCase{"topExactlyAtTo", {windowPlat(1, topAt(480), 0)}, 200, 500, 480, 1},
        LandingCase{"topHalfAPointAboveFrom", {windowPlat(1, topAt(500.5), 0)}, 200, 500, 480, 1},
        LandingCase{"topTooFarAboveFrom", {windowPlat(1, topAt(500.51), 0)}, 200, 500, 480, std::nullopt},
        LandingCase{"topNotReached", {windowPlat(1, topAt(479.9), 0)}, 200, 500, 480, std::nullopt},
        LandingCase{"exactlyAtMinX", {windowPlat(1, topAt(490), 0)}, 100, 500, 480, 1},
        LandingCase{"exactlyAtMaxX", {windowPlat(1, topAt(490), 0)}, 400, 500, 480, 1},
        LandingCase{"justPastMaxX", {windowPlat(1, topAt(490), 0)}, 400.01, 500, 480, std::nullopt},
        LandingCase{"justBeforeMinX", {windowPlat(1, topAt(490), 0)}, 99.99, 500, 480, std::nullopt},
        LandingCase{"higherOfTwoCrossed", {windowPlat(1, topAt(300), 0), windowPlat(2, topAt(450), 1)}, 200, 500, 200, 2},
        LandingCase{"higherFirstInList", {windowPlat(2, topAt(450), 1), windowPlat(1, topAt(300), 0)}, 200, 500, 200, 2},
        LandingCase{"windowBeatsFloorOnATie", {windowPlat(1, topAt(0), 0), FLOOR}, 200, 10, -10, 1},
        LandingCase{"frontWindowWinsATie", {windowPlat(3, topAt(490), 0), windowPlat(4, topAt(490), 1)}, 200, 500, 480, 3},
        LandingCase{"coveredTopIsSkipped",
                    {windowPlat(7, Rect{150, 420, 200, 100}, 0), windowPlat(1, topAt(490), 1), windowPlat(2, topAt(300), 2)},
                    200, 500, 250, 2},
        LandingCase{"coverElsewhereDoesNotMatter",
                    {windowPlat(7, Rect{300, 420, 200, 100}, 0), windowPlat(1, topAt(490), 1)}, 200, 500, 480, 1},
        LandingCase{"nothingCrossed", {windowPlat(1, topAt(600), 0), FLOOR}, 200, 500, 480, std::nullopt},
        LandingCase{"emptyList", {}, 200, 500, 480, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The pet stands on window 7 at x 200, whose rect was (100, 300, 300, 200)
// with top 500 at the last look; the new list shows the window after a change.
struct FollowCase {
    std::string name;
    std::vector<Plat> plats;
    bool stays;
    double x, y, platMinX;  // afterwards
};

class Follow : public ::testing::TestWithParam<FollowCase> {};

// followPlat() takes the first platform with the pet's id, shifts x by the change of its left edge
// and sets y to its new top. It returns false when the window is gone, covered at x, or no longer
// spans x, with the right edge included. Letting go keeps the shifted position: in
// rightEdgePastThePet the left edge moves 10 to the left, so x becomes 190 and y 450, past the new
// right end at 170.
TEST_P(Follow, CarriesThePetWithItsWindowOrLetsItGo) {
    PetRig rig;
    const FollowCase& c = GetParam();
    // platMinX keeps the left edge, 100, against which the next shift is measured.
    rig.standOn(windowPlat(7, Rect{100, 300, 300, 200}, 1), 200);
    rig.pet.plats = c.plats;
    EXPECT_EQ(rig.pet.followPlat(), c.stays);
    EXPECT_EQ(rig.pet.x, c.x);
    EXPECT_EQ(rig.pet.y, c.y);
    EXPECT_EQ(rig.pet.platMinX, c.platMinX);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Follow,
    ::testing::Values(
        FollowCase{"unchanged", {windowPlat(7, Rect{100, 300, 300, 200}, 1)}, true, 200, 500, 100},
        FollowCase{"movedRight50", {windowPlat(7, Rect{150, 300, 300, 200}, 1)}, true, 250, 500, 150},
        FollowCase{"movedUp200", {windowPlat(7, Rect{100, 500, 300, 200}, 1)}, true, 200, 700, 100},
        FollowCase{"closed", {windowPlat(8, Rect{100, 300, 300, 200}, 1)}, false, 200, 500, 100},
        FollowCase{"leftEdgeDragged30Left", {windowPlat(7, Rect{70, 300, 330, 200}, 1)}, true, 170, 500, 70},
        FollowCase{"rightEdgePastThePet", {windowPlat(7, Rect{90, 250, 80, 200}, 1)}, false, 190, 450, 90},
        FollowCase{"petExactlyAtRightEnd", {windowPlat(7, Rect{100, 300, 100, 200}, 1)}, true, 200, 500, 100},
        FollowCase{"covered",
                   {windowPlat(9, Rect{150, 450, 200, 200}, 0), windowPlat(7, Rect{100, 300, 300, 200}, 1)},
                   false, 200, 500, 100},
        FollowCase{"coverBehindDoesNotCount",
                   {windowPlat(7, Rect{100, 300, 300, 200}, 1), windowPlat(9, Rect{150, 450, 200, 200}, 2)},
                   true, 200, 500, 100},
        FollowCase{"firstOfDuplicateIds",
                   {windowPlat(7, Rect{120, 300, 300, 200}, 1), windowPlat(7, Rect{100, 300, 300, 200}, 2)},
                   true, 220, 500, 120}),
    [](const auto& info) { return info.param.name; });

// A floor holds the pet even with a window covering the whole screen in front of it, and y follows
// the floor's top at 70. It lets go only once x passes its right end at 1440.
TEST(FollowFloor, AFloorHoldsThePetWhateverLiesInFront) {
    PetRig rig;
    Plat floor = floorPlat(-1, Rect{0, 60, 1440, 10});
    rig.standOn(floor, 700);
    rig.pet.plats = {windowPlat(9, Rect{0, 0, 1440, 900}, 0), floor};
    EXPECT_TRUE(rig.pet.followPlat());
    EXPECT_EQ(rig.pet.y, 70);

    rig.pet.x = 1440.5;  // past the floor's end
    EXPECT_FALSE(rig.pet.followPlat());
}

}  // namespace
}  // namespace kuzo::test
