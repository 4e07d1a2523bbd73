/*
 * Drives KuzoView::tick one frame or a few at a time on the fake desktop that PetRig supplies,
 * then checks the pet's mode, position, speeds, timers, speech and its window's origin and
 * click-through flag. The TickTest fixture gives one screen before each body runs; the
 * parameterized suites inherit it and add WithParamInterface, so every case starts from that
 * screen. Random draws queued with rig.random().push are taken in order, and tests that check the
 * queue's size afterwards prove whether tick drew at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PetRig.h"

namespace kuzo::test {
namespace {

constexpr double FRAME = 1.0 / 60;
// EXACT lets tests use exact equality, e.g. x == 200 + 40 * EXACT; tests stepping by FRAME, which
// is not exact in binary, use EXPECT_NEAR or EXPECT_DOUBLE_EQ instead.
constexpr double EXACT = 1.0 / 64;  // a step that binary doubles hold exactly

// One 1440 x 900 screen with the whole screen usable: floor top 0, walls
// (25, 1415, 800).
class TickTest : public ::testing::Test {
protected:
    // Runs before each test body, so a body may still replace or clear screenList afterwards.
    TickTest() { rig.oneScreen(); }
    PetRig rig;
    KuzoView& pet = rig.pet;

    // Repeats tick with the same dt and no world changes in between.
    void ticks(int n, double dt) {
        for (int i = 0; i < n; ++i) pet.tick(dt);
    }
};

TEST_F(TickTest, ScansOnTheFirstFrameThenEveryTenthOfASecond) {
    pet.y = 500;
    pet.tick(0.03);
    EXPECT_EQ(rig.desktop().windowListCalls, 1);
    EXPECT_EQ(pet.platT, 0.1);
    ASSERT_EQ(pet.plats.size(), 1u);  // the floor
    // Trace: platT falls from 0.1 by 0.03 three times to about 0.01, so no scan yet; the next tick
    // takes it below zero and scans.
    ticks(3, 0.03);
    EXPECT_EQ(rig.desktop().windowListCalls, 1);
    pet.tick(0.03);  // 0.12 s after the first scan
    EXPECT_EQ(rig.desktop().windowListCalls, 2);
    EXPECT_EQ(pet.platT, 0.1);  // set, not added to the overshoot
}

TEST_F(TickTest, FallsFromRestByTheSpeedUpdatedFirst) {
    pet.x = 700;
    pet.y = 600;
    for (int n = 1; n <= 10; ++n) {
        pet.tick(FRAME);
        // Each frame lowers vy by 30 (1800 per second squared times 1/60) before moving, so after
        // n frames y has dropped by 30(1 + ... + n)/60 = n(n+1)/4, e.g. 27.5 after 10 frames.
        EXPECT_NEAR(pet.y, 600 - n * (n + 1) / 4.0, 1e-9) << "frame " << n;
        EXPECT_NEAR(pet.vy, -30.0 * n, 1e-9) << "frame " << n;
    }
    EXPECT_EQ(pet.x, 700);
    EXPECT_EQ(pet.mode, Mode::air);
}

struct HardLandingCase {
    // 28.125 is 1800 times EXACT, the fall speed one exact step adds.
    double vy0;  // one exact step of 28.125 later the speed is vy0 - 28.125
    bool oof;
};

class HardLanding : public TickTest, public ::testing::WithParamInterface<HardLandingCase> {};

TEST_P(HardLanding, OnlyFasterThan1100SaysOof) {
    rig.addWindow(12, Rect{100, 400, 300, 100});  // top 500
    pet.x = 200;
    pet.y = 505;
    pet.vy = GetParam().vy0;
    pet.vx = 40;
    rig.random().push({0.25});  // idle spell 0.75 s
    // From y 505 at about -1100 per second the step moves y down about 17, past the top at 500, so
    // this single tick lands.
    pet.tick(EXACT);

    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.y, 500);
    EXPECT_EQ(pet.x, 200 + 40 * EXACT);  // the frame's move stays; landing does not shift x
    EXPECT_EQ(pet.plat, 12);
    EXPECT_EQ(pet.platMinX, 100);
    EXPECT_EQ(pet.vx, 0);
    EXPECT_EQ(pet.vy, 0);
    EXPECT_EQ(pet.t, 0.75);
    if (GetParam().oof) {
        EXPECT_EQ(pet.say, "OOF!");
        EXPECT_EQ(pet.sayT, 1.2);
        EXPECT_EQ(pet.startle, 0.4);
    } else {
        EXPECT_EQ(pet.say, std::nullopt);
        EXPECT_EQ(pet.startle, 0);
    }
}

// The boundary is strict: landing at exactly -1100 stays quiet, while -1100.5 says OOF.
INSTANTIATE_TEST_SUITE_P(Cases, HardLanding,
                         ::testing::Values(HardLandingCase{-1071.875, false},  // exactly -1100
                                           HardLandingCase{-1072.375, true},   // -1100.5
                                           HardLandingCase{-400, false}));

TEST_F(TickTest, ARisingPetPassesThroughATopAndLandsOnItComingDown) {
    rig.addWindow(12, Rect{100, 400, 300, 100});  // top 500
    pet.x = 200;
    pet.y = 495;
    pet.vy = 600;
    // Rising at 600 - 28.125 for 1/64 s takes y from 495 to about 503.9, above the top it just
    // crossed while still in the air.
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_GT(pet.y, 500);
    for (int i = 0; i < 120 && pet.mode == Mode::air; ++i) pet.tick(EXACT);
    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.plat, 12);
    EXPECT_EQ(pet.y, 500);
}

// The fixture's walls put the ceiling at 800, level with this window's top.
TEST_F(TickTest, TheCeilingStopsTheRiseAndTheLandingTestRunsInTheSameFrame) {
    rig.addWindow(12, Rect{100, 700, 300, 100});  // top 800, the ceiling
    pet.y = 850;
    pet.vy = 500;

    // Away from the window, the rise is cut at 800 with vy zeroed and the pet stays airborne.
    pet.x = 1000;  // beside the window
    pet.tick(EXACT);
    EXPECT_EQ(pet.y, 800);
    EXPECT_EQ(pet.vy, 0);
    EXPECT_EQ(pet.mode, Mode::air);

    // Over the window the same clamp puts the pet exactly on the top at 800, and the landing check
    // in that same frame catches it.
    pet.x = 200;  // over it
    pet.y = 850;
    pet.vy = 500;
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.plat, 12);
    EXPECT_EQ(pet.y, 800);
}

TEST_F(TickTest, APetLostBelowTheScreensIsPlacedAnew) {
    // The usable rect spans y 70 to 875.
    rig.desktop().screenList = {Screen{PRIMARY, Rect{0, 70, 1440, 805}}};
    pet.x = 2000;  // thrown far past the right wall, too
    pet.y = -1990;
    pet.vy = -1200;
    pet.tick(FRAME);
    EXPECT_EQ(pet.mode, Mode::air);
    // x 720 is the middle of the 1440 wide screen; y 755 is 120 below the usable top at 875.
    EXPECT_EQ(pet.x, 720);
    EXPECT_EQ(pet.y, 755);
    EXPECT_EQ(pet.vx, 0);
    EXPECT_EQ(pet.vy, 0);
    EXPECT_EQ(pet.say, "KUZO HERE!");
}

struct WallCase {
    double x0, vx0, x, vx;
};

class WallBounce : public TickTest, public ::testing::WithParamInterface<WallCase> {};

TEST_P(WallBounce, KeepsHalfTheSpeedPointingBackInside) {
    pet.x = GetParam().x0;
    pet.vx = GetParam().vx0;
    pet.y = 600;
    pet.tick(EXACT);
    EXPECT_EQ(pet.x, GetParam().x);
    EXPECT_EQ(pet.vx, GetParam().vx);
}

// Traces at EXACT: 21.25 - 400/64 = 15 goes back to 25 with vx 200; 1415.3125 + 300/64 = 1420 goes
// to 1415 with vx -150; the pets still outside after moving are put on the wall and keep half
// their speed, whose sign already points inward; 700 + 64/64 = 701 is untouched.
INSTANTIATE_TEST_SUITE_P(Cases, WallBounce,
                         ::testing::Values(WallCase{21.25, -400, 25, 200},               // moved to left - 10
                                           WallCase{1415.3125, 300, 1415, -150},         // moved to right + 5
                                           WallCase{10, 100, 25, 50},                    // still outside, moving in
                                           WallCase{1500, -64, 1415, -32},               // still outside, moving in
                                           WallCase{700, 64, 701, 64}));

TEST_F(TickTest, ALineRunsOutOnlyWhileItHasTimeLeft) {
    struct Case {
        double sayT;
        bool stays;
        double after;
    };
    // Only a positive sayT counts down, and the line is cleared once it goes below zero: 0.01
    // does, 1 keeps its line, while 0 and -1 are left unchanged with the line kept. Carried mode
    // keeps other behaviour out of the way.
    for (Case c : {Case{0.01, false, 0.01 - FRAME}, Case{0, true, 0}, Case{-1, true, -1}, Case{1, true, 1 - FRAME}}) {
        pet.mode = Mode::carried;
        pet.say = "Hi";
        pet.sayT = c.sayT;
        pet.tick(FRAME);
        EXPECT_EQ(pet.say.has_value(), c.stays) << c.sayT;
        EXPECT_DOUBLE_EQ(pet.sayT, c.after) << c.sayT;
    }
}

TEST_F(TickTest, BlinkReArmsOnlyOncePastMinus015) {
    pet.mode = Mode::carried;
    // After the step blink is -0.14, not yet below -0.15, so it keeps counting.
    pet.blink = -0.14 + EXACT;
    pet.tick(EXACT);
    EXPECT_NEAR(pet.blink, -0.14, 1e-12);

    // After the step blink is -0.16, past -0.15, so the queued draw of 0.5 re-arms it to 3.5.
    pet.blink = -0.16 + EXACT;
    rig.random().push({0.5});
    pet.tick(EXACT);
    EXPECT_EQ(pet.blink, 3.5);
}

TEST_F(TickTest, ACarriedPetOnlyMovesItsLimbsAndCountsDown) {
    pet.mode = Mode::carried;
    pet.x = 300;
    pet.y = 400;
    pet.vy = -50;
    pet.t = 1;
    pet.startle = 0.3;
    pet.chew = 0;
    pet.tick(EXACT);
    // The limb phase runs at 6 per second; position and speed are untouched while carried, and
    // chew at 0 is not driven below zero.
    EXPECT_EQ(pet.phase, 6 * EXACT);
    EXPECT_EQ(pet.x, 300);
    EXPECT_EQ(pet.y, 400);
    EXPECT_EQ(pet.vy, -50);
    EXPECT_EQ(pet.t, 1 - EXACT);
    EXPECT_EQ(pet.startle, 0.3 - EXACT);
    EXPECT_EQ(pet.chew, 0);
    EXPECT_EQ(pet.clock, EXACT);
}

struct SleepCase {
    std::string name;
    Mode mode;
    double idle;
    Mode after;
};

class SleepWake : public TickTest, public ::testing::WithParamInterface<SleepCase> {};

TEST_P(SleepWake, FollowsTheUsersIdleTime) {
    const SleepCase& c = GetParam();
    rig.scanNow();
    rig.standOn(pet.plats.back(), 700, c.mode);
    pet.t = 10;
    pet.talk("Hmm.", 1.5);
    rig.desktop().idle = c.idle;
    // This draw is used only when the pet wakes.
    rig.random().push({0.9});  // the second waking line, if one is picked
    pet.tick(FRAME);

    EXPECT_EQ(pet.mode, c.after);
    if (c.mode != Mode::sleep && c.after == Mode::sleep) {
        EXPECT_EQ(pet.say, std::nullopt);
        EXPECT_DOUBLE_EQ(pet.sayT, 1.5 - FRAME);
    } else if (c.mode == Mode::sleep && c.after == Mode::idle) {
        EXPECT_EQ(pet.say, "Kuzo NOT sleep.");
        EXPECT_EQ(pet.sayT, 2);
        EXPECT_EQ(pet.t, 2);
        EXPECT_EQ(pet.startle, 0.4);
    } else {
        EXPECT_EQ(pet.say, "Hmm.");
        EXPECT_DOUBLE_EQ(pet.t, 10 - FRAME);
    }
}

// Falling asleep needs idle strictly above 60, and waking needs idle strictly below 1; idle of
// exactly 60 or exactly 1 leaves the mode as it was. Falling asleep clears the line but sayT keeps
// running down.
INSTANTIATE_TEST_SUITE_P(Cases, SleepWake,
                         ::testing::Values(SleepCase{"idleAt60Stays", Mode::idle, 60, Mode::idle},
                                           SleepCase{"idleAt60_01Sleeps", Mode::idle, 60.01, Mode::sleep},
                                           SleepCase{"walkAt60_01Sleeps", Mode::walk, 60.01, Mode::sleep},
                                           SleepCase{"sleepAt0_99Wakes", Mode::sleep, 0.99, Mode::idle},
                                           SleepCase{"sleepAt1SleepsOn", Mode::sleep, 1, Mode::sleep},
                                           SleepCase{"sleepAt0Wakes", Mode::sleep, 0, Mode::idle}),
                         [](const auto& info) { return info.param.name; });

struct HoldCase {
    std::string name;
    Mode mode;
    double chew;
    bool feeding;
    double t0;
    Mode after;
    double t;
    bool moved;
};

class EatingHold : public TickTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(EatingHold, KeepsAWalkingPetStillForAtLeastHalfASecond) {
    const HoldCase& c = GetParam();
    rig.scanNow();
    rig.standOn(pet.plats.back(), 700, c.mode);
    // 30 s of idle is between the 1 s waking limit and the 60 s sleeping limit.
    rig.desktop().idle = 30;  // neither waking nor falling asleep
    pet.chew = c.chew;
    pet.feeding = c.feeding;
    pet.t = c.t0;
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, c.after);
    EXPECT_DOUBLE_EQ(pet.t, c.t);
    EXPECT_EQ(pet.x, c.moved ? 700 + WALK * EXACT : 700);
}

// Chewing or feeding turns walk into idle and lifts a spell shorter than 0.5 s to 0.5; a longer
// spell just counts down. Chew of 0.01 runs out inside this 1/64 s step, so the walk goes on.
// Sleep ignores both.
INSTANTIATE_TEST_SUITE_P(
    Cases, EatingHold,
    ::testing::Values(HoldCase{"chewKeepsLongerSpell", Mode::walk, 1, false, 3, Mode::idle, 3 - EXACT, false},
                      HoldCase{"chewRaisesShortSpell", Mode::walk, 1, false, 0.2, Mode::idle, 0.5, false},
                      HoldCase{"feedingRaisesShortSpell", Mode::walk, 0, true, 0.2, Mode::idle, 0.5, false},
                      HoldCase{"idleChewing", Mode::idle, 1, false, -1, Mode::idle, 0.5, false},
                      HoldCase{"chewEndsThisFrame", Mode::walk, 0.01, false, 3, Mode::walk, 3 - EXACT, true},
                      HoldCase{"sleepIsNotHeld", Mode::sleep, 1, true, 3, Mode::sleep, 3 - EXACT, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(TickTest, OnAFloorThePetTurnsAtTheEndEveryTimeWithoutAChance) {
    // A second screen to the right puts the primary floor's end inside the walls.
    rig.desktop().screenList.push_back(screenOf(Rect{1440, 0, 1920, 1080}));
    rig.scanNow();
    // The floor has id -1.
    rig.standOn(*rig.platById(-1), 1433.5, Mode::walk);
    pet.t = 10;
    rig.random().push({0.0});  // a coin that would say "step off"
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.dir, -1);
    EXPECT_EQ(pet.x, 1433.5);
    EXPECT_EQ(rig.random().queue.size(), 1u);  // no chance was taken
    pet.tick(EXACT);
    EXPECT_EQ(pet.x, 1433.5 - WALK * EXACT);
}

struct EdgeCase {
    std::string name;
    double x0, dir0;
    double coin;  // queued draw: below 0.5 steps off
    Mode after;
    double x, dir, vx;
};

class WindowEdge : public TickTest, public ::testing::WithParamInterface<EdgeCase> {};

// Near a window's end a draw below 0.5 steps off, leaving one step further out with vx of 70
// outward and vy 150; otherwise the pet turns in place. In every case exactly one draw is taken.
TEST_P(WindowEdge, StepsOffOrTurnsOnACoin) {
    const EdgeCase& c = GetParam();
    rig.addWindow(12, Rect{100, 300, 300, 200});  // x 100..400, top 500
    rig.scanNow();
    rig.standOn(*rig.platById(12), c.x0, Mode::walk);
    pet.dir = c.dir0;
    pet.t = 10;
    rig.random().push({c.coin});
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, c.after);
    EXPECT_EQ(pet.x, c.x);
    EXPECT_EQ(pet.dir, c.dir);
    EXPECT_EQ(pet.vx, c.vx);
    EXPECT_EQ(pet.vy, c.after == Mode::air ? 150 : 0);
    EXPECT_TRUE(rig.random().queue.empty());
}

// One walking step in an exact frame.
const double STEP = WALK * EXACT;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEdge,
    ::testing::Values(EdgeCase{"rightStepsOff", 393.5, 1, 0.2, Mode::air, 393.5 + STEP, 1, 70},
                      EdgeCase{"rightTurns", 393.5, 1, 0.7, Mode::walk, 393.5, -1, 0},
                      EdgeCase{"leftStepsOff", 106.5, -1, 0.2, Mode::air, 106.5 - STEP, -1, -70},
                      EdgeCase{"leftTurns", 106.5, -1, 0.7, Mode::walk, 106.5, 1, 0},
                      EdgeCase{"insideMarginTurnsBack", 398, -1, 0.7, Mode::walk, 398, 1, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(TickTest, OnAWindowTheWallTurnsThePetBeforeItsEdgeCan) {
    // The window reaches past the wall at 1415, so the wall is met first.
    rig.addWindow(12, Rect{1300, 300, 118, 200});  // right end 1418, wall 1415
    rig.scanNow();
    rig.standOn(*rig.platById(12), 1414.5, Mode::walk);
    pet.t = 10;
    rig.random().push({0.0});
    pet.tick(EXACT);
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.dir, -1);
    EXPECT_EQ(pet.x, 1414.5);
    // The wall turn took no draw; the queued 0.0 would otherwise have stepped off.
    EXPECT_EQ(rig.random().queue.size(), 1u);
}

// The spell of 0.01 runs out within the 1/60 s frame, so three draws pick the next spell.
TEST_F(TickTest, ASpellThatRunsOutAsksForADecision) {
    rig.scanNow();
    rig.standOn(pet.plats.back(), 700, Mode::walk);
    pet.t = 0.01;
    rig.random().push({0.39, 0.2, 0.5});  // walk, to the right, for 4 s
    pet.dir = -1;
    pet.tick(FRAME);
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.dir, 1);
    EXPECT_EQ(pet.t, 4);
    EXPECT_EQ(pet.x, 700 - WALK * FRAME);  // the old spell's last step came first
}

TEST_F(TickTest, ALostPlatformDropsThePetWhereItStands) {
    rig.addWindow(12, Rect{100, 300, 300, 200});
    rig.scanNow();
    rig.standOn(*rig.platById(12), 200, Mode::walk);
    rig.desktop().windows->clear();  // closed
    // platT 0 forces a scan this frame, and the scan no longer finds window 12.
    pet.platT = 0;
    pet.t = 0;  // would decide, but a falling pet does not
    pet.tick(FRAME);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.x, 200);
    EXPECT_EQ(pet.y, 500);
    EXPECT_EQ(pet.vx, 0);
    EXPECT_EQ(pet.vy, 0);
    EXPECT_EQ(pet.say, std::nullopt);
}

struct ClickCase {
    std::string name;
    Point pointer;
    Mode mode;
    bool feeding;
    bool ignores;
};

class ClickThrough : public TickTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ClickThrough, TheWindowTakesClicksOnlyOverThePetOrWhileItIsHeldOrFed) {
    const ClickCase& c = GetParam();
    rig.scanNow();
    rig.standOn(pet.plats.back(), 500, c.mode);  // pet at (500, 0)
    pet.t = 10;
    pet.feeding = c.feeding;
    rig.desktop().mouse = c.pointer;
    pet.tick(FRAME);
    ASSERT_TRUE(rig.window->ignoresMouse.has_value());
    EXPECT_EQ(*rig.window->ignoresMouse, c.ignores);
}

// From these cases the pet's click box is x from 470 up to but not including 530 and y from -4 up
// to but not including 88 around a pet at (500, 0); feeding or carrying takes clicks anywhere.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickThrough,
    ::testing::Values(ClickCase{"bottomLeftCorner", {470, -4}, Mode::idle, false, false},
                      ClickCase{"footRightEnd", {530, 0}, Mode::idle, false, true},
                      ClickCase{"justInsideTopRight", {529.99, 87.99}, Mode::idle, false, false},
                      ClickCase{"topEdge", {500, 88}, Mode::idle, false, true},
                      ClickCase{"leftOfTheBox", {469.99, 40}, Mode::idle, false, true},
                      ClickCase{"farAway", {1000, 600}, Mode::idle, false, true},
                      ClickCase{"farAwayFeeding", {1000, 600}, Mode::idle, true, false},
                      ClickCase{"farAwayCarried", {1000, 600}, Mode::carried, false, false}),
    [](const auto& info) { return info.param.name; });

struct OriginCase {
    double x, y;
    Point origin;
};

class WindowOrigin : public TickTest, public ::testing::WithParamInterface<OriginCase> {};

TEST_P(WindowOrigin, SitsAtTheRoundedCornerHalvesAwayFromZero) {
    pet.mode = Mode::carried;
    pet.x = GetParam().x;
    pet.y = GetParam().y;
    pet.tick(FRAME);
    ASSERT_TRUE(rig.window->origin.has_value());
    EXPECT_EQ(*rig.window->origin, GetParam().origin);
}

// The origin is x - 80 and y - 4, each rounded with halves away from zero: 500.5 gives 420.5 and
// so 421, -79.5 gives -159.5 and so -160, and 3.5 gives -0.5 and so -1.
INSTANTIATE_TEST_SUITE_P(Cases, WindowOrigin,
                         ::testing::Values(OriginCase{500.5, 300.5, {421, 297}},
                                           OriginCase{-79.5, 300, {-160, 296}},
                                           OriginCase{80, 4.5, {0, 1}},
                                           OriginCase{80, 3.5, {0, -1}},
                                           OriginCase{80.4, 4.4, {0, 0}}));

// While monitors are reconfigured there may be no screen at all.
class NoScreen : public TickTest {};

// 600 frames with no screen: nothing moves, no window list is read, but every frame still redraws
// and places the window at (620, 496), which is 700 - 80 and 500 - 4.
TEST_F(NoScreen, AFallingPetHoldsStillAndFallsOnOnceAScreenIsBack) {
    pet.x = 700;
    pet.y = 500;
    pet.vx = 30;
    pet.vy = -100;
    rig.desktop().screenList.clear();
    ticks(600, FRAME);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.x, 700);
    EXPECT_EQ(pet.y, 500);
    EXPECT_EQ(pet.vx, 30);
    EXPECT_EQ(pet.vy, -100);
    EXPECT_EQ(rig.desktop().windowListCalls, 0);  // no scan without floors
    EXPECT_EQ(rig.fake.redraws, 600);
    EXPECT_EQ(rig.window->origin, (Point{620, 496}));

    // The scan time has run out during the wait, so the first frame with a screen scans at once
    // and then falls.
    rig.oneScreen();
    pet.tick(FRAME);
    EXPECT_EQ(rig.desktop().windowListCalls, 1);  // the overdue scan comes at once
    EXPECT_LT(pet.y, 500);
    for (int i = 0; i < 120 && pet.mode == Mode::air; ++i) pet.tick(FRAME);
    EXPECT_EQ(pet.mode, Mode::idle);
    EXPECT_EQ(pet.y, 0);
}

TEST_F(NoScreen, AStandingPetNeitherMovesNorFallsAsleep) {
    // This first tick scans, so platform 12 exists for standOn.
    rig.addWindow(12, Rect{100, 300, 300, 200});
    pet.tick(FRAME);
    rig.standOn(*rig.platById(12), 200, Mode::walk);
    pet.t = 100;
    rig.desktop().screenList.clear();
    // 500 s of idle would put a standing pet to sleep if there were a screen.
    rig.desktop().idle = 500;
    ticks(300, FRAME);
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.x, 200);
    EXPECT_EQ(pet.y, 500);

    rig.oneScreen();
    // Idle below 1 keeps the pet from both sleeping and waking on this frame.
    rig.desktop().idle = 0;
    pet.tick(FRAME);
    EXPECT_EQ(pet.mode, Mode::walk);
    EXPECT_EQ(pet.y, 500);
    EXPECT_NE(pet.x, 200);  // walking again
}

TEST_F(NoScreen, APlacementThatFoundNoScreenHappensWhenOneIsBack) {
    rig.desktop().screenList.clear();
    pet.x = 300;
    pet.y = 400;
    // With no screen the placement cannot happen yet: the pet stays airborne with no line.
    pet.respawn();
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.say, std::nullopt);
    ticks(60, FRAME);
    EXPECT_TRUE(std::isfinite(pet.y));
    EXPECT_EQ(pet.say, std::nullopt);

    // The same usable rect as in the lost pet test, so the delayed placement lands at the same
    // point.
    rig.desktop().screenList = {Screen{PRIMARY, Rect{0, 70, 1440, 805}}};
    pet.tick(FRAME);
    EXPECT_EQ(pet.x, 720);
    EXPECT_EQ(pet.y, 755);
    EXPECT_EQ(pet.say, "KUZO HERE!");
}

}  // namespace
}  // namespace kuzo::test
