// Giving items back: stale records, taken homes, lost folders, failed moves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BellyHome.h"

namespace kuzo::test {
namespace {

using nlohmann::json;
using BurpTest = BellyHome;

// With nothing to give back, burp returns false but still saves, so a belly that had no log file
// ends up with "[]" on disk.
TEST_F(BurpTest, EmptyLogSaysNoAndStillWritesAnEmptyArray) {
    Belly belly(places);
    EXPECT_FALSE(belly.burp());
    EXPECT_EQ(logText(), "[]");
}

// The log is a file anyone can edit; a record that does not name an item
// directly in the belly is dropped, and whatever it names stays where it is.
TEST_F(BurpTest, DropsStaleAndForeignRecordsAndGivesBackTheOneBeforeThem) {
    // These are the files the bad records point at, and none of them may move or change.
    writeFile(at("outside.txt"), "not eaten");
    writeFile(at("elsewhere/deep.txt"), "not eaten either");
    const std::string belly = bellyDir().string();
    const std::string h = home.path().string();
    // This path starts with the belly's path text but lies outside the belly folder.
    writeFile(at("Downloads/KuzoBellyOld/x"), "a sibling's");

    struct Case {
        const char* what;
        json record;
        fs::path mustStay;  // empty: nothing to watch
    };
    // Each case writes a good record and then a bad one. Burp looks at the last record first,
    // drops the bad one and then gives back the good one.
    const Case cases[] = {
        {"item gone from the belly", {{"belly", belly + "/gone.txt"}, {"home", h + "/gone.txt"}}, {}},
        {"no belly key", {{"home", h + "/x.txt"}}, {}},
        {"no home key", {{"belly", belly + "/kept.txt"}}, bellyDir() / "kept.txt"},
        {"no keys at all", json::object(), {}},
        {"item outside the belly", {{"belly", h + "/outside.txt"}, {"home", h + "/back.txt"}}, at("outside.txt")},
        {"climbs out with ..", {{"belly", belly + "/../../outside.txt"}, {"home", h + "/back.txt"}},
         at("outside.txt")},
        {"sibling folder by prefix", {{"belly", belly + "Old/x"}, {"home", h + "/back.txt"}}, at("Downloads/KuzoBellyOld/x")},
        {"through a linked folder in the belly",
         {{"belly", belly + "/link/deep.txt"}, {"home", h + "/back.txt"}},
         at("elsewhere/deep.txt")},
        {"the log file itself", {{"belly", belly + "/.stomach.json"}, {"home", h + "/back.txt"}}, {}},
        {"the belly folder itself", {{"belly", belly}, {"home", h + "/back"}}, bellyDir()},
        {"relative belly path", {{"belly", "Downloads/KuzoBelly/kept.txt"}, {"home", h + "/back.txt"}},
         bellyDir() / "kept.txt"},
        {"relative home path", {{"belly", belly + "/kept.txt"}, {"home", "back.txt"}}, bellyDir() / "kept.txt"},
        {"home is the root folder", {{"belly", belly + "/kept.txt"}, {"home", "/"}}, bellyDir() / "kept.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The belly is rebuilt for each case so that one case cannot leave its items or link
        // behind for the next.
        fs::remove_all(bellyDir());
        fs::remove(at("good.txt"));
        fs::remove(at("back.txt"));
        writeFile(bellyDir() / "good.txt", "good");
        writeFile(bellyDir() / "kept.txt", "kept");
        // Through this link, "link/deep.txt" names a file outside the belly by a path that looks
        // as if it were inside.
        fs::create_directory_symlink(at("elsewhere"), bellyDir() / "link");
        json good = {{"belly", belly + "/good.txt"}, {"home", h + "/good.txt"}};
        writeFile(logFile(), json::array({good, c.record}).dump());

        Belly b(places);
        ASSERT_EQ(b.log.size(), 2u);
        // This is true because the good record comes back once the bad one ahead of it is dropped.
        EXPECT_TRUE(b.burp());
        EXPECT_EQ(readFile(at("good.txt")), "good");
        EXPECT_TRUE(b.log.empty());
        EXPECT_EQ(logText(), "[]");
        // back.txt would only appear if a bad record's item had been moved home.
        EXPECT_FALSE(fs::exists(at("back.txt")));
        if (!c.mustStay.empty()) {
            EXPECT_TRUE(fs::exists(c.mustStay));
        }
    }
    EXPECT_EQ(readFile(at("outside.txt")), "not eaten");
    EXPECT_EQ(readFile(at("elsewhere/deep.txt")), "not eaten either");
}

// Both records name items that do not exist. One call drops both and returns false, because
// nothing came back.
TEST_F(BurpTest, OnlyStaleRecordsAreAllDroppedInOneCall) {
    const std::string belly = bellyDir().string();
    writeFile(logFile(), json::array({{{"belly", belly + "/a"}, {"home", "/tmp/a"}},
                                      {{"belly", belly + "/b"}, {"home", "/tmp/b"}}})
                             .dump());
    Belly b(places);
    ASSERT_EQ(b.log.size(), 2u);
    EXPECT_FALSE(b.burp());
    EXPECT_TRUE(b.log.empty());
    EXPECT_EQ(logText(), "[]");
}

// The home name and its first numbered name are both taken. The item therefore lands at "a
// (3).txt" beside them, and neither existing file is touched.
TEST_F(BurpTest, TakenHomeGetsTheItemBackBesideItUnderANumberedName) {
    writeFile(at("docs/a.txt"), "eaten");
    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("docs/a.txt")));
    writeFile(at("docs/a.txt"), "new one");
    writeFile(at("docs/a (2).txt"), "also taken");
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("docs/a.txt")), "new one");
    EXPECT_EQ(readFile(at("docs/a (2).txt")), "also taken");
    EXPECT_EQ(readFile(at("docs/a (3).txt")), "eaten");
    EXPECT_TRUE(belly.log.empty());
}

// Burp remakes x, x/y and x/y/z before it moves the file back into them.
TEST_F(BurpTest, DeletedHomeFolderChainIsMadeAgain) {
    writeFile(at("x/y/z/f.txt"), "deep");
    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("x/y/z/f.txt")));
    fs::remove_all(at("x"));
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("x/y/z/f.txt")), "deep");
}

// A file where the home's folder should be stops both making the folder and
// the move, whoever runs the test (permission bits do not stop root).
TEST_F(BurpTest, FailedMoveBackKeepsTheRecordLastAndTriesItAgainNextTime) {
    writeFile(at("p/f.txt"), "f");
    writeFile(at("q/g.txt"), "g");
    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("p/f.txt")));
    ASSERT_TRUE(belly.eat(at("q/g.txt")));
    const auto logged = belly.log;
    // Once folder q is replaced by a file, moving g.txt back fails at its parent folder.
    fs::remove(at("q"));
    writeFile(at("q"), "a file in the way");

    // Two tries show that a failed burp leaves the log as it was, in memory and on disk, with the
    // record still last. Each try prints exactly one line naming the item.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        StderrLines err;
        EXPECT_FALSE(belly.burp());
        auto lines = err.take();
        ASSERT_EQ(lines.size(), 1u);
        // The check at position 0 looks only at how the line starts; what follows it is not
        // compared.
        EXPECT_EQ(lines[0].rfind("kuzo: could not move " + (bellyDir() / "g.txt").string(), 0), 0u) << lines[0];
        EXPECT_EQ(belly.log, logged);
        // A new Belly reads the file, so this checks the saved log as well as the one in memory.
        EXPECT_EQ(Belly(places).log, logged);
        EXPECT_EQ(readFile(bellyDir() / "g.txt"), "g");
    }
    // With the file gone, the same record succeeds and only f.txt's record remains.
    fs::remove(at("q"));
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("q/g.txt")), "g");
    EXPECT_EQ(belly.log.size(), 1u);
}

TEST_F(BurpTest, UnknownKeysAreKeptAndWrittenBack) {
    writeFile(bellyDir() / "old.txt", "old");
    writeFile(at("new.txt"), "new");
    json old = {{"belly", (bellyDir() / "old.txt").string()}, {"home", at("old.txt").string()}, {"note", "keep me"}};
    writeFile(logFile(), json::array({old}).dump());

    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("new.txt")));
    // The old record is written back unchanged, "note" included, ahead of the new one.
    json written = json::parse(logText());
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[0], old);
    ASSERT_TRUE(belly.burp());
    // Burping the new record rewrites the log, and the extra key is still kept.
    EXPECT_EQ(json::parse(logText()), json::array({old}));
    // The old record is still usable with its extra key, and it comes back home.
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("old.txt")), "old");
}

}  // namespace
}  // namespace kuzo::test
