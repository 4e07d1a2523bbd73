/*
 * Drives the pet's choices one scripted draw at a time. Each test queues values in ScriptedRandom
 * (or swaps in OrderRandom), calls decide(), tryJump() or respawn(), and checks the resulting
 * mode, direction, timer, velocity and speech. Table cases sit on both sides of each threshold, so
 * moving a boundary breaks a named case. Tests that check for an empty queue afterwards also pin
 * how many draws each path takes, so adding or dropping a draw fails them even when the outcome
 * stays the same.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>

#include "PetRig.h"

namespace kuzo::test {
namespace {

// One frame at 60 frames per second, the step given to tick().
constexpr double FRAME = 1.0 / 60;

// A pet standing idle on the floor of one screen at (700, 0), facing left,
// its spell run out.
class DecideTest : public ::testing::Test {
protected:
    DecideTest() {
        rig.oneScreen();
        // With one screen and no windows, the scan yields only that screen's floor, whose top is
        // 0. scanNow also pushes the next rescan out of the test's reach.
        rig.scanNow();
        rig.standOn(pet.plats.back(), 700);
        pet.dir = -1;
        pet.t = 0;
        // The pointer is 140 to the right of the pet, which the toward-pointer cases turn into a
        // 2-second walk to the right.
        rig.desktop().mouse = {840, 300};
    }
    PetRig rig;
    KuzoView& pet = rig.pet;
};

// Draws are queued in order; mode, dir and t are what decide() must leave behind.
struct DecideCase {
    std::string name;
    std::vector<double> draws;
    Mode mode;
    double dir;
    double t;
};

class Decide : public DecideTest, public ::testing::WithParamInterface<DecideCase> {};

TEST_P(Decide, SplitsTheDrawIntoWalkStandJumpAndPointer) {
    const DecideCase& c = GetParam();
    for (double d : c.draws) rig.random().queue.push_back(d);
    pet.decide();
    EXPECT_EQ(pet.mode, c.mode);
    EXPECT_EQ(pet.dir, c.dir);
    EXPECT_DOUBLE_EQ(pet.t, c.t);
    EXPECT_EQ(pet.say, std::nullopt);
    // A leftover value means the path drew fewer times than the table assumes.
    EXPECT_TRUE(rig.random().queue.empty()) << "draws left over";
}

// In jumpWithNothingToReach only the floor exists, so tryJump finds no target. Standing on a
// floor, it takes no hop draw either, and the pet stands for 1.5 s after a single draw.
INSTANTIATE_TEST_SUITE_P(
    Cases, Decide,
    ::testing::Values(DecideCase{"walkRight", {0.39, 0.2, 0.5}, Mode::walk, 1, 4},
                      DecideCase{"walkLeft", {0.0, 0.7, 0.0}, Mode::walk, -1, 2},
                      DecideCase{"walkLongest", {0.1, 0.2, 1.0}, Mode::walk, 1, 6},
                      DecideCase{"stand", {0.4, 0.25, 0.9}, Mode::idle, -1, 2.125},
                      DecideCase{"standLongest", {0.6199, 1.0, 0.9}, Mode::idle, -1, 4},
                      DecideCase{"jumpWithNothingToReach", {0.62}, Mode::idle, -1, 1.5},
                      DecideCase{"jumpUpperEnd", {0.8699}, Mode::idle, -1, 1.5},
                      DecideCase{"towardPointer", {0.87, 0.9}, Mode::walk, 1, 2},
                      DecideCase{"towardPointerTop", {0.9999, 0.9}, Mode::walk, 1, 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(DecideTest, StandingMayChatterForTwoAndAHalfSeconds) {
    rig.random().push({0.5, 0.0, 0.1, 0.35});
    pet.decide();
    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.t, 1.5);
    EXPECT_EQ(pet.say, std::string(chatter[3]));
    EXPECT_EQ(pet.sayT, 2.5);
}

struct PointerCase {
    std::string name;
    double dx;  // pointer minus pet
    double dir, t;
};

class TowardPointer : public DecideTest, public ::testing::WithParamInterface<PointerCase> {};

// The walk time is the distance at 70 points per second, capped at 6: 140 gives 2 and 35 gives
// 0.5, while 1000 would need about 14.3 and is cut to 6. At dx 0 the direction stays at the
// fixture's -1 and the timer is 0.
TEST_P(TowardPointer, WalksAsLongAsItTakesToReachThePointersX) {
    rig.desktop().mouse = {700 + GetParam().dx, 500};
    rig.random().push({0.9, 0.1});  // toward the pointer, and say so
    pet.decide();
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.dir, GetParam().dir);
    EXPECT_DOUBLE_EQ(pet.t, GetParam().t);
    EXPECT_EQ(pet.say, "What that?");
    EXPECT_EQ(pet.sayT, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TowardPointer,
                         ::testing::Values(PointerCase{"right140", 140, 1, 2}, PointerCase{"left1000", -1000, -1, 6},
                                           PointerCase{"left35", -35, -1, 0.5}, PointerCase{"exactlyAbove", 0, -1, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(DecideTest, APointerExactlyAboveMakesTheNextFrameDecideAgain) {
    rig.desktop().mouse = {700, 500};
    rig.random().push({0.9, 0.9, 0.39, 0.2, 0.5});
    pet.decide();
    EXPECT_EQ(pet.t, 0);
    pet.tick(FRAME);
    EXPECT_EQ(pet.dir, 1);
    EXPECT_EQ(pet.t, 4);
}

// The pet stands at (500, 100) on the floor; one window is offered as a target.
struct TargetCase {
    std::string name;
    Plat target;
    // The id of the platform the pet stands on.
    std::int64_t plat;
    bool jumps;
};

class JumpTarget : public ::testing::TestWithParam<TargetCase> {};

// A 100-high window with its left edge at 400 and its top at top; only width and top vary.
Plat target(std::int64_t id, double width, double top) { return windowPlat(id, Rect{400, top - 100, width, 100}, 1); }

// With the feet at 100, a target must be wider than 100 and its top must lie more than 30 and less
// than 600 above the feet: 130 and 700 fail, 130.5 and 699 pass. The window the pet stands on, a
// floor and an id of 0 are never targets.
TEST_P(JumpTarget, OnlyWideOtherWindowsBetween30And600AboveAreTried) {
    PetRig rig;
    const TargetCase& c = GetParam();
    rig.pet.plats = {c.target, floorPlat(-1, Rect{0, 90, 1440, 10})};
    rig.pet.mode = Mode::idle;
    rig.pet.x = 500;
    rig.pet.y = 100;
    rig.pet.plat = c.plat;
    rig.random().push({0.5, 0.9});  // the landing point, else a coin against hopping
    // With a single candidate no shuffle draw is taken, so 0.5 places the landing point mid-range.
    EXPECT_EQ(rig.pet.tryJump(), c.jumps);
    if (c.jumps) {
        EXPECT_EQ(rig.pet.mode, Mode::air);
        EXPECT_GT(rig.pet.vy, 0);
    } else {
        EXPECT_EQ(rig.pet.mode, Mode::idle);
        EXPECT_EQ(rig.pet.vx, 0);
        EXPECT_EQ(rig.pet.vy, 0);
        EXPECT_EQ(rig.pet.say, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpTarget,
                         ::testing::Values(TargetCase{"ordinary", target(5, 300, 250), -1, true},
                                           TargetCase{"width100", target(5, 100, 250), -1, false},
                                           TargetCase{"width101", target(5, 101, 250), -1, true},
                                           TargetCase{"top30Above", target(5, 300, 130), -1, false},
                                           TargetCase{"top30_5Above", target(5, 300, 130.5), -1, true},
                                           TargetCase{"top600Above", target(5, 300, 700), -1, false},
                                           TargetCase{"top599Above", target(5, 300, 699), -1, true},
                                           TargetCase{"belowTheFeet", target(5, 300, 90), -1, false},
                                           TargetCase{"ownWindow", target(5, 300, 250), 5, false},
                                           TargetCase{"aFloor", Plat{-2, Rect{300, 150, 600, 100}, FLOOR_ORDER}, -1, false},
                                           TargetCase{"unnumbered", target(0, 300, 250), -1, false}),
                         [](const auto& info) { return info.param.name; });

struct ReachCase {
    std::string name;
    double petX, minX;  // the landing point drawn is minX + 30
    bool jumps;
};

class JumpReach : public ::testing::TestWithParam<ReachCase> {};

// The landing range starts 30 inside the window's left edge, so a draw of 0 lands at minX + 30. A
// horizontal distance of exactly 700 is accepted in either direction, and 700.5 is not.
TEST_P(JumpReach, ALandingPointMoreThan700AwayIsSkipped) {
    PetRig rig;
    // The top 250 is 150 above the feet at 100, inside the allowed band, so only the distance
    // decides.
    rig.pet.plats = {windowPlat(5, Rect{GetParam().minX, 150, 1000, 100}, 1)};
    rig.pet.x = GetParam().petX;
    rig.pet.y = 100;
    rig.pet.plat = -1;
    rig.random().push({0.0});
    EXPECT_EQ(rig.pet.tryJump(), GetParam().jumps);
}

INSTANTIATE_TEST_SUITE_P(Cases, JumpReach,
                         ::testing::Values(ReachCase{"right700", 0, 670, true}, ReachCase{"right700_5", 0, 670.5, false},
                                           ReachCase{"left700", 1400, 670, true}, ReachCase{"left700_5", 1400.5, 670, false}),
                         [](const auto& info) { return info.param.name; });

// Windows A (left of the pet) and B (right of it), both with top 250; F, too
// narrow to be a target itself, stands in front of A's middle.
class JumpOrder : public ::testing::Test {
protected:
    JumpOrder() {
        // A's landing range is 130..370 and B's is 630..870. F spans x 200..300 and y 200..500
        // with the front-most order, so it covers the stretch of A's range just above A's top.
        rig.pet.plats = {windowPlat(9, Rect{200, 200, 100, 300}, 0), windowPlat(5, Rect{100, 150, 300, 100}, 1),
                         windowPlat(6, Rect{600, 150, 300, 100}, 2), floorPlat(-1, Rect{0, 90, 1440, 10})};
        rig.pet.x = 500;
        rig.pet.y = 100;
        rig.pet.plat = -1;
    }
    PetRig rig;
};

// index(2) with 0.99 gives 1, which keeps A before B. Then 0.5 puts A's point at 130 + 240·0.5 =
// 250, which F covers. The next 0.5 puts B's point at 630 + 240·0.5 = 750, and the final 0.0 is
// the speech draw.
TEST_F(JumpOrder, ACoveredLandingPointIsSkippedForTheNextCandidate) {
    rig.random().push({0.99, 0.5, 0.5, 0.0});  // keep order A, B; A's point 250 is under F
    ASSERT_TRUE(rig.pet.tryJump());
    EXPECT_GT(rig.pet.vx, 0);  // toward B
    EXPECT_EQ(rig.pet.dir, 1);
    EXPECT_TRUE(rig.random().queue.empty());
}

// index(2) with 0.0 moves B to the front. B's point 750 is free and taken, so A is never tried and
// exactly three draws are used, the last for speech.
TEST_F(JumpOrder, TheShuffleDecidesWhichCandidateIsTriedFirst) {
    rig.random().push({0.0, 0.5, 0.0});  // B first; its point is free
    ASSERT_TRUE(rig.pet.tryJump());
    EXPECT_GT(rig.pet.vx, 0);
    EXPECT_EQ(rig.random().queue.size(), 0u);
}

// Answers index() from a script and notes which ranges between() was asked
// for, which tells the order in which the candidates were tried.
class OrderRandom : public Random {
public:
    // Scripted answers for index(), taken front first.
    std::deque<std::size_t> picks;
    // Each n passed to index(), which shows how many shuffle draws were made and their sizes.
    std::vector<std::size_t> asked;
    std::vector<double> tried;  // the low end of each landing range
    double unit() override { return 0.5; }
    // Returning the low end records which window's range was asked for and in what order.
    double between(double a, double) override {
        tried.push_back(a);
        return a;
    }
    bool coin() override { return false; }
    std::size_t index(std::size_t n) override {
        asked.push_back(n);
        std::size_t j = picks.front();
        picks.pop_front();
        return j;
    }
};

// Each of the 3·2 = 6 pairs of index answers must yield a different order of the low ends 130, 430
// and 730. Six pairs onto six orders means the draws map one-to-one onto permutations.
TEST(JumpShuffle, EveryOrderOfTheCandidatesComesFromExactlyOneSetOfDraws) {
    // Three windows out of reach, so every one is tried and none is jumped to.
    std::set<std::vector<double>> orders;
    for (std::size_t j3 = 0; j3 < 3; ++j3) {
        for (std::size_t j2 = 0; j2 < 2; ++j2) {
            FakePlatform fake;
            OrderRandom random;
            random.picks = {j3, j2};
            // OrderRandom replaces the fake's ScriptedRandom; the other fakes and places are
            // reused and no redraw callback is passed.
            Platform platform{fake.desktop, random, fake.clock, fake.sounds, fake.workspace, fake.platform.places};
            KuzoView pet(Rect{0, 0, VW, VH}, platform);
            pet.plats = {windowPlat(1, Rect{100, 150, 200, 100}, 0), windowPlat(2, Rect{400, 150, 200, 100}, 1),
                         windowPlat(3, Rect{700, 150, 200, 100}, 2)};
            // From x 5000 every landing point is more than 700 away, so each candidate is tried
            // and rejected.
            pet.x = 5000;
            pet.y = 100;
            pet.plat = -1;
            EXPECT_FALSE(pet.tryJump());
            EXPECT_EQ(random.asked, (std::vector<std::size_t>{3, 2}));
            ASSERT_EQ(random.tried.size(), 3u);
            orders.insert(random.tried);
        }
    }
    EXPECT_EQ(orders.size(), 6u);  // all permutations, so each is equally likely
}

TEST(Jump, ArcCarriesThePetOntoTheTargetTop) {
    PetRig rig;
    rig.oneScreen();
    // addWindow turns these bottom-left rectangles into the top-left records the desktop reports.
    rig.addWindow(3, Rect{300, 0, 400, 100});    // stands here, top 100
    rig.addWindow(4, Rect{500, 150, 260, 100});  // target, top 250, points 530..730
    rig.scanNow();
    KuzoView& pet = rig.pet;
    rig.standOn(*rig.platById(3), 400);
    rig.random().push({0.35, 0.0});  // landing point 600; "HUP!"
    ASSERT_TRUE(pet.tryJump());
    // The expected velocities are 600·√2 up and 200·√2 across, so the 200-point run from 400 to
    // 600 takes 1/√2 ≈ 0.7071 s.
    EXPECT_NEAR(pet.vy, 848.53, 0.01);
    EXPECT_NEAR(pet.vx, 282.84, 0.01);
    EXPECT_NEAR(200 / pet.vx, 0.7071, 0.0001);  // flight time
    EXPECT_EQ(pet.dir, 1);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.say, "HUP!");
    EXPECT_EQ(pet.sayT, 1);

    // 0.7071 s is about 42.4 frames, and stepping in whole frames ends the flight between the 40th
    // and the 42nd. The pet therefore stops a little short of 600, at most 400 + 282.84·0.7 ≈ 598.
    // The 200-frame cap only stops a runaway loop.
    int frames = 0;
    while (pet.mode == Mode::air && frames < 200) {
        pet.tick(FRAME);
        ++frames;
    }
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 42);
    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.plat, 4);
    EXPECT_EQ(pet.y, 250);
    EXPECT_LE(pet.x, 600);  // a few points short of the drawn point
    EXPECT_GT(pet.x, 590);
}

struct HopCase {
    std::string name;
    std::int64_t plat;
    double dir;
    // The draw queued as the hop decision.
    double coin;
    bool hops;
};

class HopDown : public ::testing::TestWithParam<HopCase> {};

// No target is in reach, because window 5's top of 100 is only 10 above the floor's 90. On a
// window, a draw of 0.2 hops with vy 320 and vx 160 in the facing direction, while 0.7 does not;
// on a floor there is no hop even at 0.2.
TEST_P(HopDown, OnlyFromAWindowAndOnlyOnACoin) {
    PetRig rig;
    const HopCase& c = GetParam();
    rig.pet.plats = {windowPlat(5, Rect{300, 0, 400, 100}, 0), floorPlat(-1, Rect{0, 80, 1440, 10})};
    rig.pet.mode = Mode::idle;
    rig.pet.x = 500;
    rig.pet.y = c.plat == 5 ? 100 : 90;  // the window is no target from the floor
    rig.pet.plat = c.plat;
    rig.pet.dir = c.dir;
    rig.random().push({c.coin});
    EXPECT_EQ(rig.pet.tryJump(), c.hops);
    if (c.hops) {
        EXPECT_EQ(rig.pet.mode, Mode::air);
        EXPECT_EQ(rig.pet.vy, 320);
        EXPECT_EQ(rig.pet.vx, c.dir * 160);
        EXPECT_EQ(rig.pet.say, "Wheee!");
        EXPECT_EQ(rig.pet.sayT, 1);
    } else {
        EXPECT_EQ(rig.pet.mode, Mode::idle);
        EXPECT_EQ(rig.pet.vx, 0);
        EXPECT_EQ(rig.pet.say, std::nullopt);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HopDown,
                         ::testing::Values(HopCase{"windowRight", 5, 1, 0.2, true},
                                           HopCase{"windowLeft", 5, -1, 0.2, true},
                                           HopCase{"windowNoCoin", 5, 1, 0.7, false},
                                           HopCase{"floorEvenWithCoin", -1, 1, 0.2, false}),
                         [](const auto& info) { return info.param.name; });

// The usable area spans y 70..875. The pet goes to its middle x of 720 and 120 below its top, y
// 755, falling with no velocity. plat and t are left untouched.
TEST(Respawn, PlacesThePetUnderTheTopOfTheUsableArea) {
    PetRig rig;
    rig.desktop().screenList = {Screen{PRIMARY, Rect{0, 70, 1440, 805}}};
    KuzoView& pet = rig.pet;
    pet.mode = Mode::walk;
    pet.vx = 5;
    pet.vy = -3;
    pet.plat = 12;
    pet.t = 3.3;
    pet.respawn();
    EXPECT_EQ(pet.x, 720);
    EXPECT_EQ(pet.y, 755);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.vx, 0);
    EXPECT_EQ(pet.vy, 0);
    EXPECT_EQ(pet.say, "KUZO HERE!");
    EXPECT_EQ(pet.sayT, 2);
    EXPECT_EQ(pet.plat, 12);
    EXPECT_EQ(pet.t, 3.3);
}

// With the main screen set to the second one, the pet goes to that screen's visible middle, 1440 +
// 960 = 2400, at 1080 − 120 = 960. Once the platform cannot tell, it falls back to the first
// screen: 720 and 900 − 120 = 780.
TEST(Respawn, PrefersTheScreenTheUserWorksOn) {
    PetRig rig;
    Screen second{Rect{1440, 0, 1920, 1080}, Rect{1440, 40, 1920, 1040}};
    rig.desktop().screenList = {screenOf(PRIMARY), second};
    rig.desktop().main = second;
    rig.pet.respawn();
    EXPECT_EQ(rig.pet.x, 2400);
    EXPECT_EQ(rig.pet.y, 960);

    rig.desktop().main.reset();
    rig.pet.respawn();
    EXPECT_EQ(rig.pet.x, 720);
    EXPECT_EQ(rig.pet.y, 780);
}

}  // namespace
}  // namespace kuzo::test
