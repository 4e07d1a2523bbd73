/*
 * Tests the command-line helpers and a few constants. snapshotDir takes the argument right after
 * the first exact "--snapshot", and it starts scanning at the program path. It returns nothing
 * when no argument follows. wantsHelp sees a help flag only where it does not stand as the
 * snapshot folder. The speech lists and the palette are checked by their sizes and by sample
 * entries.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Constants.h"

namespace kuzo {
namespace {

// One argument list, given without the program path, and the folder snapshotDir should return for
// it, or nullopt for none.
struct SnapshotCase {
    std::vector<std::string> args;  // after the program path
    std::optional<std::string> dir;
};

class SnapshotDirTest : public ::testing::TestWithParam<SnapshotCase> {};

TEST_P(SnapshotDirTest, FindsTheFolderAfterTheFirstExactMatch) {
    // The program path goes in front so each case reaches snapshotDir laid out as a real argv
    // would be.
    std::vector<std::string> args{"/usr/bin/kuzo"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    EXPECT_EQ(snapshotDir(args), GetParam().dir);
}

// Only the first match counts, so {"--snapshot", "--snapshot"} yields the second one as the
// folder. "--snapshot=out" and other spellings never match, and an empty folder name is still
// returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotDirTest,
    ::testing::Values(SnapshotCase{{"--snapshot", "out"}, "out"},
                      SnapshotCase{{"--snapshot"}, std::nullopt},
                      SnapshotCase{{}, std::nullopt},
                      SnapshotCase{{"-v", "--snapshot", "out", "extra"}, "out"},
                      SnapshotCase{{"--snapshot", "a", "--snapshot", "b"}, "a"},
                      SnapshotCase{{"--snapshot", "--snapshot"}, "--snapshot"},
                      SnapshotCase{{"--snapshot=out"}, std::nullopt},
                      SnapshotCase{{"--SNAPSHOT", "out"}, std::nullopt},
                      SnapshotCase{{"--snapshot", ""}, ""}));

TEST(SnapshotDir, TheProgramPathItselfCanMatch) {
    // The scan starts at the program path, so a program run as "--snapshot" counts.
    EXPECT_EQ(snapshotDir({"--snapshot", "out"}), "out");
}

TEST(WantsHelp, OnlyBeforeASnapshotFolder) {
    EXPECT_TRUE(wantsHelp({"kuzo", "--help"}));
    EXPECT_TRUE(wantsHelp({"kuzo", "-h"}));
    EXPECT_FALSE(wantsHelp({"kuzo"}));
    // Here "--help" stands where the snapshot folder goes, so it counts as the folder and not as a
    // help request.
    EXPECT_FALSE(wantsHelp({"kuzo", "--snapshot", "--help"}));
}

TEST(Constants, SpeechListsAndPalette) {
    EXPECT_EQ(chatter.size(), 10u);
    EXPECT_EQ(pokes.size(), 5u);
    EXPECT_EQ(chatter[6], "Rock. Nice rock.");
    EXPECT_EQ(pokes[2], "No poke Kuzo!");
    Color grey = rgb(0.5, 0.5, 0.5);
    // rgb fills in an alpha of 1.
    EXPECT_EQ(grey, (Color{0.5, 0.5, 0.5, 1.0}));
    EXPECT_EQ(cTunic, (Color{0.92, 0.6, 0.22, 1.0}));
}

}  // namespace
}  // namespace kuzo
