/*
 * Checks a newly built pet's starting state, how talk() replaces a line and its timer, and that
 * ticking goes on after the pet's window is destroyed. The view holds that window only through a
 * weak pointer, so dropping the last shared owner expires it.
 */
#include <gtest/gtest.h>

#include "PetRig.h"

namespace kuzo::test {
namespace {

TEST(PetState, ANewPetFallsFromWhereItIsPutAndHasNoWindow) {
    FakePlatform fake;
    KuzoView pet(Rect{0, 0, VW, VH}, fake.platform);
    EXPECT_EQ(pet.mode, Mode::air);
    EXPECT_EQ(pet.dir, 1);
    EXPECT_EQ(pet.blink, 3);
    EXPECT_EQ(pet.t, 0);
    EXPECT_EQ(pet.platT, 0);
    EXPECT_EQ(pet.say, std::nullopt);
    EXPECT_TRUE(pet.plats.empty());
    EXPECT_TRUE(pet.win.expired());
}

TEST(PetState, ANewLineReplacesTheOldOneAndRestartsItsTime) {
    FakePlatform fake;
    KuzoView pet(Rect{0, 0, VW, VH}, fake.platform);
    // Without a time, a line stays for 2 s. A later call resets the timer to its own time, even
    // when the line is the same.
    pet.talk("Hmm.");
    EXPECT_EQ(pet.say, "Hmm.");
    EXPECT_EQ(pet.sayT, 2);

    pet.talk("UGG.", 2.5);
    EXPECT_EQ(pet.sayT, 2.5);
    pet.talk("Hmm.");
    EXPECT_EQ(pet.say, "Hmm.");
    EXPECT_EQ(pet.sayT, 2);
}

TEST(PetState, AClosedWindowIsNoLongerPlacedButTheViewIsStillRedrawn) {
    PetRig rig;
    rig.oneScreen();
    rig.pet.x = 300;
    rig.pet.y = 500;
    // The first tick places the window and triggers one redraw through the platform's callback.
    rig.pet.tick(1.0 / 60);
    ASSERT_TRUE(rig.window->origin.has_value());
    EXPECT_EQ(rig.fake.redraws, 1);

    std::weak_ptr<RecordingWindow> watch = rig.window;
    rig.window->origin.reset();
    rig.window.reset();  // the only owner: the window is gone
    ASSERT_TRUE(watch.expired());
    EXPECT_TRUE(rig.pet.win.expired());
    double yBefore = rig.pet.y;
    rig.pet.tick(1.0 / 60);
    EXPECT_LT(rig.pet.y, yBefore);  // the state still advances
    EXPECT_EQ(rig.fake.redraws, 2);
}

}  // namespace
}  // namespace kuzo::test
