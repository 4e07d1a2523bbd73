// Eating files and folders into the belly, and what it refuses.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BellyHome.h"

namespace kuzo::test {
namespace {

using EatTest = BellyHome;

TEST_F(EatTest, FileAndFolderGoInAndComeBackNewestFirst) {
    writeFile(at("docs/report.pdf"), "pdf bytes");
    writeFile(at("proj/sub/a.txt"), "inner");
    Belly belly(places);
    EXPECT_TRUE(fs::is_directory(bellyDir()));
    // The constructor creates the belly folder but leaves the log file to the first save.
    EXPECT_FALSE(fs::exists(logFile())) << "construction writes nothing";

    ASSERT_TRUE(belly.eat(at("docs/report.pdf")));
    ASSERT_TRUE(belly.eat(at("proj")));
    EXPECT_FALSE(fs::exists(at("docs/report.pdf")));
    EXPECT_FALSE(fs::exists(at("proj")));
    EXPECT_EQ(readFile(bellyDir() / "report.pdf"), "pdf bytes");
    EXPECT_EQ(readFile(bellyDir() / "proj/sub/a.txt"), "inner");

    // Each record holds exactly two keys, the belly path and the original path, kept in the order
    // the items were eaten.
    const std::vector<Record> expected = {
        {{"belly", (bellyDir() / "report.pdf").string()}, {"home", at("docs/report.pdf").string()}},
        {{"belly", (bellyDir() / "proj").string()}, {"home", at("proj").string()}},
    };
    EXPECT_EQ(belly.log, expected);
    // Compact, as the JSON writer makes it with no options.
    EXPECT_EQ(belly.logURL(), logFile());
    // The log on disk is exactly the records' default dump.
    EXPECT_EQ(logText(), nlohmann::json(expected).dump());
    EXPECT_EQ(logText().find_first_of(" \n"), std::string::npos);
    EXPECT_EQ(Belly(places).log, expected) << "a new belly reads the same log";

    // Burp takes the last record first, so the folder comes back before the file.
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("proj/sub/a.txt")), "inner");
    EXPECT_TRUE(fs::exists(bellyDir() / "report.pdf")) << "only the newest comes back";
    EXPECT_EQ(belly.log.size(), 1u);
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(at("docs/report.pdf")), "pdf bytes");
    EXPECT_TRUE(belly.log.empty());
    EXPECT_EQ(logText(), "[]");
    EXPECT_FALSE(belly.burp());
    // After both burps only the log file is left in the belly.
    EXPECT_EQ(namesIn(bellyDir()), std::vector<std::string>{".stomach.json"});
}

// Each clash takes the next free numbered name. Because every record keeps its own home, burping
// all three puts each folder's file back.
TEST_F(EatTest, SameNameTwiceGetsNumberedAndEachGoesBackToItsOwnHome) {
    for (const char* folder : {"a", "b", "c"}) writeFile(at(std::string(folder) + "/report.pdf"), folder);
    Belly belly(places);
    for (const char* folder : {"a", "b", "c"}) ASSERT_TRUE(belly.eat(at(std::string(folder) + "/report.pdf")));
    EXPECT_EQ(namesIn(bellyDir()),
              (std::vector<std::string>{".stomach.json", "report (2).pdf", "report (3).pdf", "report.pdf"}));
    EXPECT_EQ(readFile(bellyDir() / "report (2).pdf"), "b");
    // The third report eaten sits at index 2 and was given the name with (3).
    EXPECT_EQ(belly.log[2].at("belly"), (bellyDir() / "report (3).pdf").string());
    // Burp returns false once the log is empty, which ends the loop.
    while (belly.burp()) {
    }
    for (const char* folder : {"a", "b", "c"}) EXPECT_EQ(readFile(at(std::string(folder) + "/report.pdf")), folder);
}

TEST_F(EatTest, PathIsNormalisedBeforeItIsMovedAndLogged) {
    writeFile(at("docs/n.txt"), "n");
    Belly belly(places);
    // Folder x does not exist, so "x/.." can only go away by normalising the text. The double
    // slash, "." and the trailing slash are dropped as well.
    ASSERT_TRUE(belly.eat(home.path().string() + "//docs/./x/../n.txt/"));
    ASSERT_EQ(belly.log.size(), 1u);
    EXPECT_EQ(belly.log[0].at("home"), at("docs/n.txt").string());
    EXPECT_EQ(belly.log[0].at("belly"), (bellyDir() / "n.txt").string());
}

// Each refusal happens before any move: nothing moves, the log file is not
// rewritten and nothing is printed (a failed move would print a line).
TEST_F(EatTest, RefusesTheBellyItselfTheProgramAndFoldersHoldingTheBelly) {
    writeFile(at("bin/kuzo"), "the program");
    fs::create_directory_symlink(at("bin"), at("binlink"));
    writeFile(at("Downloads/KuzoBellyOld/keep.txt"), "old");
    writeFile(bellyDir() / "old.txt", "eaten long ago");
    fs::create_directory_symlink(home.path(), at("alias"));
    const std::string untouchedLog = "[ ]";  // any rewrite would make it "[]"
    writeFile(logFile(), untouchedLog);

    struct Case {
        const char* what;
        fs::path offered;
    };
    // The cases cover the belly and what lies in it, the running program and each folder above the
    // belly. Where possible, each is reached directly and again through a link or a roundabout
    // path.
    const Case cases[] = {
        {"the belly folder", bellyDir()},
        {"the belly folder with a trailing slash", bellyDir().string() + "/"},
        {"the log file", logFile()},
        {"an item in the belly", bellyDir() / "old.txt"},
        {"an item in the belly by a roundabout path", at("Downloads/x/../KuzoBelly/old.txt")},
        {"a sibling whose name starts with the belly's", at("Downloads/KuzoBellyOld")},
        {"the running program", at("bin/kuzo")},
        {"the running program through a linked folder", at("binlink/kuzo")},
        {"the folder holding the belly", at("Downloads")},
        {"the home folder", home.path()},
        {"the folder holding the belly through a linked folder", at("alias/Downloads")},
        {"the root folder", "/"},
    };
    Belly belly(places);
    // Taken once: after every refusal the belly's listing must still equal this.
    const auto before = namesIn(bellyDir());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StderrLines err;
        EXPECT_FALSE(belly.eat(c.offered));
        EXPECT_TRUE(err.take().empty());
        EXPECT_TRUE(fs::exists(c.offered.lexically_normal()));
        // The "[ ]" log reads as an empty array, so a refusal leaves the log empty.
        EXPECT_TRUE(belly.log.empty());
        EXPECT_EQ(namesIn(bellyDir()), before);
        EXPECT_EQ(logText(), untouchedLog);
    }
    EXPECT_EQ(readFile(at("bin/kuzo")), "the program");
    EXPECT_EQ(readFile(at("Downloads/KuzoBellyOld/keep.txt")), "old");
}

// The link is moved as a link and not followed. The belly holds a symlink, and the program file
// stays where it was.
TEST_F(EatTest, ALinkToTheProgramIsOnlyALinkAndIsEaten) {
    writeFile(at("bin/kuzo"), "the program");
    fs::create_symlink(at("bin/kuzo"), at("shortcut"));
    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("shortcut")));
    EXPECT_TRUE(fs::is_symlink(bellyDir() / "shortcut"));
    EXPECT_EQ(readFile(at("bin/kuzo")), "the program");
}

// Moving a path that does not exist fails. One line gives the source, the destination and the
// system's reason, and no log file is written because nothing was eaten.
TEST_F(EatTest, FailedMoveLogsNothingAndSaysWhyOnOneLine) {
    Belly belly(places);
    StderrLines err;
    EXPECT_FALSE(belly.eat(at("never/there.txt")));
    auto lines = err.take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "kuzo: could not move " + at("never/there.txt").string() + " to " +
                            (bellyDir() / "there.txt").string() + ": No such file or directory");
    EXPECT_TRUE(belly.log.empty());
    EXPECT_FALSE(fs::exists(logFile()));
}

// Paths in the log are JSON strings: a name that is not UTF-8 could not be
// written, and every later save would fail with it.
TEST_F(EatTest, RefusesNamesTheLogCannotHoldButTakesAnyUnicodeName) {
    const fs::path latin1 = at(std::string("caf\xe9.txt"));
    const fs::path unicode = at("caf\xc3\xa9 \xf0\x9f\x8d\x96.txt");
    writeFile(latin1, "latin-1");
    writeFile(unicode, "utf-8");
    Belly belly(places);
    // This name is refused before any move, so the file stays where it was.
    EXPECT_FALSE(belly.eat(latin1));
    EXPECT_TRUE(fs::exists(latin1));
    ASSERT_TRUE(belly.eat(unicode));
    // A fresh Belly reads back the same record, so the accepted name survives the round trip
    // through JSON.
    EXPECT_EQ(Belly(places).log, belly.log);
    ASSERT_TRUE(belly.burp());
    EXPECT_EQ(readFile(unicode), "utf-8");
}

}  // namespace
}  // namespace kuzo::test
