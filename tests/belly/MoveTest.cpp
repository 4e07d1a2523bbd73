// Moves never replace anything, and carry whole items to another disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "BellyHome.h"
#include "belly/CopyItem.h"
#include "belly/MoveItem.h"

namespace kuzo::test {
namespace {

// Which folder a test's other side lives in: the same file system as the
// home, or another one.
struct Side {
    const char* what;
    bool otherDisk;
};

// Lets gtest print a Side parameter by its name in failure output.
void PrintTo(const Side& c, std::ostream* os) { *os << c.what; }

class MoveTest : public BellyHome, public ::testing::WithParamInterface<Side> {
protected:
    void SetUp() override {
        if (GetParam().otherDisk) {
            auto other = otherFileSystem();
            // Skipping in SetUp means the test body never runs, so away_ is only used once it is
            // set.
            if (!other) GTEST_SKIP() << "no second file system next to " << fs::temp_directory_path();
            away_ = std::make_unique<TempDir>(*other);
        } else {
            away_ = std::make_unique<TempDir>();
        }
    }
    fs::path away(const std::string& relative) const { return away_->path() / relative; }

    std::unique_ptr<TempDir> away_;
};

// Collects entries whose names start with ".kuzo-move-", the prefix these tests treat as a move's
// temporary leftover.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    for (const std::string& n : namesIn(folder))
        if (n.starts_with(".kuzo-move-")) found.push_back(n);
    return found;
}

// The destination appears after its name was picked and before the move:
// the move fails and both items stay as they are.
TEST_P(MoveTest, DestinationThatAppearedIsNeverReplaced) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this function pointer.
        void (*make)(const fs::path&);
    };
    const Case cases[] = {
        {"a file", [](const fs::path& p) { writeFile(p, "there first"); }},
        {"an empty folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("/nowhere", p); }},
    };
    // Each destination kind is tried against a file source and a folder source: 3 × 2 = 6 runs.
    const bool folderSource[] = {false, true};
    for (const Case& c : cases) {
        for (bool folder : folderSource) {
            SCOPED_TRACE(std::string(c.what) + (folder ? " over a folder" : " over a file"));
            // Clears whatever the previous iteration left on both sides.
            fs::remove_all(away("src"));
            fs::remove_all(at("dst"));
            if (folder) {
                writeFile(away("src/inner.txt"), "mine");
            } else {
                writeFile(away("src"), "mine");
            }
            // With nothing at "dst", Belly::free returns the name unchanged (asserted next); the
            // item is created only afterwards, so it appears between picking the name and moving.
            const fs::path dst = Belly::free(at("dst"));
            ASSERT_EQ(dst, at("dst"));
            c.make(dst);
            StderrLines err;
            EXPECT_FALSE(moveItem(away("src"), dst));
            auto lines = err.take();
            ASSERT_EQ(lines.size(), 1u);
            // ": File exists" is the strerror text of EEXIST, and it must be the only line written
            // to stderr.
            EXPECT_TRUE(lines[0].ends_with(": File exists")) << lines[0];
            EXPECT_EQ(readFile(folder ? away("src/inner.txt") : away("src")), "mine");
            // A dangling link is neither a regular file nor a directory once followed, so both
            // checks skip it.
            if (fs::is_regular_file(dst)) {
                EXPECT_EQ(readFile(dst), "there first");
            }
            if (fs::is_directory(dst)) {
                EXPECT_TRUE(fs::is_empty(dst));
            }
            EXPECT_TRUE(leftovers(home.path()).empty());
        }
    }
}

struct Stamp {
    fs::perms perms;
    timespec mtime;
};

Stamp stampOf(const fs::path& p) {
    struct stat st;
    // lstat reports the link itself rather than its target; the mask 07777 keeps the setuid,
    // setgid and sticky bits along with the permissions.
    EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
    return {fs::perms(st.st_mode & 07777), st.st_mtim};
}

void setTime(const fs::path& p, long seconds) {
    // The first timespec is the access time, the second the modification time; its 500 ns make a
    // copy that drops nanoseconds fail expectTree, and AT_SYMLINK_NOFOLLOW stamps a link rather
    // than its target.
    const timespec t[2] = {{seconds, 0}, {seconds, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
}

// A folder with a file, a read-only subfolder, a link and a fixed mode and
// time on each, so that a careless copy shows.
std::string bigContent() {
    // One MiB plus 7 bytes; the i / 4096 term changes the pattern from one 4096-byte block to the
    // next, so a block copied to the wrong place alters the content.
    std::string s((1u << 20) + 7, '\0');
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 31 + i / 4096);
    return s;
}

void makeTree(const fs::path& root) {
    writeFile(root / "a.txt", "alpha");
    writeFile(root / "sub/big.bin", bigContent());
    writeFile(root / "sub/b.bin", std::string("\0\1\2 beta", 8));
    fs::create_symlink("sub/b.bin", root / "link");
    fs::create_symlink("/does/not/exist", root / "dangling");
    fs::permissions(root / "a.txt", fs::perms(0640));
    fs::permissions(root / "sub/b.bin", fs::perms(0751));
    setTime(root / "a.txt", 1000000000);
    setTime(root / "sub/b.bin", 1100000000);
    setTime(root / "link", 1200000000);
    // The folders get their mode and time only after their entries are created, since creating an
    // entry changes a folder's modification time; the root comes last for the same reason.
    fs::permissions(root / "sub", fs::perms(0750));
    setTime(root / "sub", 1300000000);
    fs::permissions(root, fs::perms(0705));
    setTime(root, 1400000000);
}

void expectTree(const fs::path& root) {
    EXPECT_EQ(readFile(root / "a.txt"), "alpha");
    // EXPECT_TRUE with == instead of EXPECT_EQ, so a mismatch does not print a megabyte of bytes.
    EXPECT_TRUE(readFile(root / "sub/big.bin") == bigContent());
    EXPECT_EQ(readFile(root / "sub/b.bin"), std::string("\0\1\2 beta", 8));
    EXPECT_TRUE(fs::is_symlink(root / "link"));
    EXPECT_EQ(fs::read_symlink(root / "link"), "sub/b.bin");
    EXPECT_EQ(fs::read_symlink(root / "dangling"), "/does/not/exist");
    const struct {
        const char* name;
        unsigned mode;  // 0: a link, whose mode means nothing
        long seconds;
    } expected[] = {{"a.txt", 0640, 1000000000}, {"sub/b.bin", 0751, 1100000000}, {"link", 0, 1200000000},
                    {"sub", 0750, 1300000000},   {".", 0705, 1400000000}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        Stamp s = stampOf(root / e.name);
        if (e.mode) {
            EXPECT_EQ(s.perms, fs::perms(e.mode));
        }
        EXPECT_EQ(s.mtime.tv_sec, e.seconds);
        // Every entry, the link included, must keep the 500 ns set by setTime.
        EXPECT_EQ(s.mtime.tv_nsec, 500);
    }
}

TEST_P(MoveTest, FolderGoesInAndComesBackWholeWithModesTimesAndLinks) {
    makeTree(away("tree"));
    Belly belly(places);
    // eat moves the item into the belly folder; the source must be gone afterwards, and burp later
    // moves it back.
    ASSERT_TRUE(belly.eat(away("tree")));
    EXPECT_FALSE(fs::exists(away("tree")));
    expectTree(bellyDir() / "tree");
    EXPECT_TRUE(leftovers(bellyDir()).empty());

    ASSERT_TRUE(belly.burp());
    EXPECT_FALSE(fs::exists(bellyDir() / "tree"));
    expectTree(away("tree"));
    EXPECT_TRUE(leftovers(away_->path()).empty());
}

TEST_P(MoveTest, SingleFileAndLinkItemsCrossToo) {
    writeFile(away("f.txt"), "file");
    fs::permissions(away("f.txt"), fs::perms(0604));
    setTime(away("f.txt"), 1500000000);
    fs::create_symlink("f.txt", away("l"));
    Belly belly(places);
    ASSERT_TRUE(belly.eat(away("f.txt")));
    ASSERT_TRUE(belly.eat(away("l")));
    // The link keeps its relative target text as written, not a resolved path.
    EXPECT_EQ(fs::read_symlink(bellyDir() / "l"), "f.txt");
    EXPECT_EQ(stampOf(bellyDir() / "f.txt").perms, fs::perms(0604));
    EXPECT_EQ(stampOf(bellyDir() / "f.txt").mtime.tv_sec, 1500000000);
    // symlink_status checks the link itself, whose target has also been moved away.
    EXPECT_FALSE(fs::exists(fs::symlink_status(away("l"))));
    // burp is repeated until it returns false, emptying the belly of both items.
    while (belly.burp()) {
    }
    // readFile follows the link, which works only once both items are back side by side.
    EXPECT_EQ(readFile(away("l")), "file") << "the link points at its neighbour again";
    // Only .stomach.json remains in the belly folder once it is empty.
    EXPECT_EQ(namesIn(bellyDir()), std::vector<std::string>{".stomach.json"});
}

// A named pipe cannot be carried to another disk; finding one half-way must
// undo the copy and leave every part of the source where it was.
TEST_P(MoveTest, FailureHalfWayLeavesTheSourceWholeAndNoPartialCopy) {
    makeTree(away("tree"));
    fs::permissions(away("tree"), fs::perms(0755));
    ASSERT_EQ(::mkfifo(away("tree/sub/zz-pipe").c_str(), 0600), 0);
    Belly belly(places);
    StderrLines err;
    const bool ate = belly.eat(away("tree"));
    auto lines = err.take();
    // On the same file system the move succeeds with the pipe inside, as the message says; only
    // the other-disk run must fail.
    if (!GetParam().otherDisk) {
        EXPECT_TRUE(ate) << "a rename takes pipes along";
        return;
    }
    EXPECT_FALSE(ate);
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_TRUE(fs::is_fifo(away("tree/sub/zz-pipe")));
    EXPECT_EQ(readFile(away("tree/a.txt")), "alpha");
    EXPECT_EQ(readFile(away("tree/sub/b.bin")), std::string("\0\1\2 beta", 8));
    // A failed eat adds nothing to the log.
    EXPECT_TRUE(belly.log.empty());
    EXPECT_TRUE(namesIn(bellyDir()).empty()) << "no copy, no temporary folder, no log";
}

// The copy behind a move to another disk: it either completes or leaves
// nothing, and never takes over or removes what was already there.
TEST(CopyItemTest, FailsWithoutLeavingAPartialCopyOrHarmingTheDestination) {
    TempDir dir;
    writeFile(dir.path() / "src/a.txt", "a");
    writeFile(dir.path() / "src/m/b.txt", "b");
    ASSERT_EQ(::mkfifo((dir.path() / "src/z-pipe").c_str(), 0600), 0);
    // Failures come back as errno values: EOPNOTSUPP for the pipe, and no "copy" folder is left
    // behind.
    EXPECT_EQ(copyItem(dir.path() / "src", dir.path() / "copy", true), EOPNOTSUPP);
    EXPECT_FALSE(fs::exists(dir.path() / "copy"));

    writeFile(dir.path() / "taken/mine.txt", "mine");
    fs::remove(dir.path() / "src/z-pipe");
    // An existing destination folder gives EEXIST, and its contents stay exactly as they were.
    EXPECT_EQ(copyItem(dir.path() / "src", dir.path() / "taken", true), EEXIST);
    EXPECT_EQ(namesIn(dir.path() / "taken"), std::vector<std::string>{"mine.txt"});
    EXPECT_EQ(copyItem(dir.path() / "src/a.txt", dir.path() / "taken/mine.txt", true), EEXIST);
    EXPECT_EQ(readFile(dir.path() / "taken/mine.txt"), "mine");

    // With the pipe removed, the same copy succeeds and returns 0.
    EXPECT_EQ(copyItem(dir.path() / "src", dir.path() / "copy", true), 0);
    EXPECT_EQ(readFile(dir.path() / "copy/m/b.txt"), "b");
    EXPECT_EQ(readFile(dir.path() / "src/m/b.txt"), "b") << "a copy leaves the source";
}

// Names each run after Side::what, so the two instances show as SameFileSystem and
// OtherFileSystem.
INSTANTIATE_TEST_SUITE_P(Disks, MoveTest,
                         ::testing::Values(Side{"SameFileSystem", false}, Side{"OtherFileSystem", true}),
                         [](const ::testing::TestParamInfo<Side>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kuzo::test
