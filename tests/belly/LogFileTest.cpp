// The log file on disk: what is accepted, how it is replaced, what is kept.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <nlohmann/json.hpp>

#include "BellyHome.h"

namespace kuzo::test {
namespace {

using nlohmann::json;
using LogFileTest = BellyHome;

// Each text is written as the log and read by a new Belly. Anything but an array of objects whose
// values are all strings is refused as a whole. The result is then an empty log, even when only
// one element is bad.
TEST_F(LogFileTest, AcceptsOnlyAnArrayOfObjectsWithStringValues) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Record> expected;  // empty for a refused file too
    };
    const Case cases[] = {
        {"empty array", "[]", {}},
        {"one record", R"([{"belly":"/b/x","home":"/h/x"}])", {{{"belly", "/b/x"}, {"home", "/h/x"}}}},
        {"escaped slashes", R"([{"belly":"\/b\/x","home":"\/h\/x"}])", {{{"belly", "/b/x"}, {"home", "/h/x"}}}},
        {"unicode escape", R"([{"home":"/caf\u00e9"}])", {{{"home", "/caf\xc3\xa9"}}}},
        {"empty object is a record without keys", "[{},{\"a\":\"b\"}]", {Record{}, {{"a", "b"}}}},
        {"spaces and line breaks", " [ {\n\"a\" : \"b\" } ]\n", {{{"a", "b"}}}},
        {"number value", R"([{"belly":"/b/x","home":1}])", {}},
        {"negative number value", R"([{"belly":"/b/x","home":-1}])", {}},
        {"fraction value", R"([{"belly":"/b/x","home":1.5}])", {}},
        {"null value", R"([{"belly":null}])", {}},
        {"boolean value", R"([{"belly":true}])", {}},
        {"nested object", R"([{"belly":{"a":"b"}}])", {}},
        {"array value", R"([{"belly":["a"]}])", {}},
        {"empty object value", R"([{"belly":{}}])", {}},
        {"empty array value", R"([{"belly":[]}])", {}},
        {"one good one bad", R"([{"a":"b"},{"a":2}])", {}},
        {"element not an object", R"([{"a":"b"},"x"])", {}},
        {"nested array", "[[]]", {}},
        {"object at the top", R"({"belly":"/b/x","home":"/h/x"})", {}},
        {"empty object at the top", "{}", {}},
        {"string at the top", "\"x\"", {}},
        {"syntax error", R"([{"a":"b"})", {}},
        {"trailing text", R"([{"a":"b"}] x)", {}},
        {"comment", "[/* c */]", {}},
        {"empty file", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(logFile(), c.text);
        Belly belly(places);
        EXPECT_EQ(belly.log, c.expected);
        EXPECT_EQ(logText(), c.text) << "reading changes nothing";
    }
}

// A refused log is set aside at the first save under the free-name rule. Because
// ".stomach.json.rejected" already exists, the copy goes to ".stomach.json (2).rejected".
TEST_F(LogFileTest, RefusedLogIsKeptBesideTheNewOneAndNoOlderBackupIsReplaced) {
    const std::string refused = R"([{"belly":"/b/lost.txt","home":1}])";
    const std::string older = "an older backup";
    writeFile(bellyDir() / ".stomach.json.rejected", older);
    writeFile(logFile(), refused);
    writeFile(at("a.txt"), "a");
    writeFile(at("b.txt"), "b");

    Belly belly(places);
    // The refused file's record is not used, though the file itself stays until the first save.
    EXPECT_TRUE(belly.log.empty());
    ASSERT_TRUE(belly.eat(at("a.txt")));
    EXPECT_EQ(json::parse(logText()).size(), 1u);
    EXPECT_EQ(readFile(bellyDir() / ".stomach.json (2).rejected"), refused);
    EXPECT_EQ(readFile(bellyDir() / ".stomach.json.rejected"), older);

    ASSERT_TRUE(belly.eat(at("b.txt")));
    EXPECT_EQ(namesIn(bellyDir()), (std::vector<std::string>{".stomach.json", ".stomach.json (2).rejected",
                                                              ".stomach.json.rejected", "a.txt", "b.txt"}))
        << "one backup per refused file, not one per save";
}

// Saving leaves no .rejected copy, whether the log file was missing or held a valid log.
TEST_F(LogFileTest, AcceptedOrMissingLogGetsNoBackup) {
    for (const char* start : {"", "[]"}) {
        SCOPED_TRACE(start);
        fs::remove_all(bellyDir());
        // An empty start means that no log file is written at all.
        if (*start) writeFile(logFile(), start);
        Belly belly(places);
        belly.save();
        EXPECT_EQ(namesIn(bellyDir()), std::vector<std::string>{".stomach.json"});
    }
}

// After three eats, a burp and one more save, the belly lists only the log and the two items still
// eaten.
TEST_F(LogFileTest, SavesLeaveNoTemporaryFilesBehind) {
    for (const char* name : {"a", "b", "c"}) writeFile(at(std::string("in/") + name), name);
    Belly belly(places);
    for (const char* name : {"a", "b", "c"}) ASSERT_TRUE(belly.eat(at(std::string("in/") + name)));
    ASSERT_TRUE(belly.burp());
    belly.save();
    EXPECT_EQ(namesIn(bellyDir()), (std::vector<std::string>{".stomach.json", "a", "b"}));
    // c was eaten last, so it is the one that came back.
    EXPECT_EQ(namesIn(at("in")), std::vector<std::string>{"c"});
}

// A write that fails half-way (here: the file size limit, which binds root
// too) must leave the old log whole and no temporary file.
TEST_F(LogFileTest, FailedWriteKeepsTheOldLogWholeAndSaysSo) {
    writeFile(at("first.txt"), "1");
    writeFile(at("second-with-a-long-name-so-the-log-grows.txt"), "2");
    Belly belly(places);
    ASSERT_TRUE(belly.eat(at("first.txt")));
    const std::string before = logText();

    // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    rlimit small = oldLimit;
    // The limit is ten bytes above the current log's size. The second record's long name makes the
    // new log longer than that, so its write has to fail.
    small.rlim_cur = before.size() + 10;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    StderrLines err;
    const bool ate = belly.eat(at("second-with-a-long-name-so-the-log-grows.txt"));
    auto lines = err.take();
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(ate) << "the move happened; only the log could not follow";
    EXPECT_EQ(belly.log.size(), 2u);
    EXPECT_EQ(logText(), before);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "kuzo: could not write the log " + logFile().string() + ": File too large");
    EXPECT_EQ(namesIn(bellyDir()), (std::vector<std::string>{".stomach.json", "first.txt",
                                                              "second-with-a-long-name-so-the-log-grows.txt"}));
    // Once the limit is lifted, save writes the full two-record log.
    belly.save();
    EXPECT_EQ(Belly(places).log, belly.log) << "the next save catches up";
}

// A folder at the log's path is not replaced. Save prints one line and leaves the folder and its
// file alone, and the belly's listing shows no leftover temporary file.
TEST_F(LogFileTest, FolderInTheLogsPlaceIsLeftAloneAndNoTemporaryFileStays) {
    writeFile(logFile() / "inside", "x");
    Belly belly(places);
    StderrLines err;
    belly.save();
    EXPECT_EQ(err.take().size(), 1u);
    EXPECT_EQ(readFile(logFile() / "inside"), "x");
    EXPECT_EQ(namesIn(bellyDir()), std::vector<std::string>{".stomach.json"});
}

}  // namespace
}  // namespace kuzo::test
