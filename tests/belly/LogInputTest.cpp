// Whatever bytes the log file holds, reading it ends in the records it holds
// or in an empty log, never in a crash. Generated inputs are compared with a
// plain DOM reading of the same text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "BellyHome.h"
#include "belly/LogFile.h"

namespace kuzo::test {
namespace {

using nlohmann::json;

// Hands the text to parseLog through an istringstream, so every test can build its input as a
// plain string.
std::optional<std::vector<Record>> parse(const std::string& text) {
    std::istringstream in(text);
    return parseLog(in);
}

// The rule read straight off a parsed document.
std::optional<std::vector<Record>> oracle(const std::string& text) {
    // json::accept checks the whole text without throwing, so the parse on the next line cannot
    // throw on malformed input.
    if (!json::accept(text)) return std::nullopt;
    json doc = json::parse(text);
    if (!doc.is_array()) return std::nullopt;
    std::vector<Record> records;
    for (const json& element : doc) {
        // One bad element refuses the whole log rather than being skipped: [{"a":"1"},{"b":2}]
        // gives nullopt, not one record.
        if (!element.is_object()) return std::nullopt;
        Record r;
        for (const auto& [k, v] : element.items()) {
            if (!v.is_string()) return std::nullopt;
            r[k] = v.get<std::string>();
        }
        records.push_back(std::move(r));
    }
    // An empty array gives an empty vector, which is a different result from nullopt.
    return records;
}

const std::string VALID =
    R"([{"belly":"\/home\/u\/Downloads\/KuzoBelly\/a.pdf","home":"/home/u/a.pdf"},)"
    R"({"belly":"/home/u/Downloads/KuzoBelly/caf\u00e9","home":"/home/u/caf\u00e9","n":"1"},{}])";

std::string mutate(std::string s, std::mt19937& rng) {
    // JSON punctuation, digits and the letters of the JSON keywords, plus a few non-ASCII bytes.
    static const std::string alphabet = "[]{}\",:\\ \n0123456789.-+eEtrufalsn/u\xc3\xa9\xff";
    // pick(n) is uniform over 0..n-1 and must not get n == 0; each caller checks for an empty
    // string first or passes size() + 1.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(3));
    for (int i = 0; i < edits; ++i) {
        switch (pick(4)) {
        case 0:
            if (!s.empty()) s[pick(s.size())] = alphabet[pick(alphabet.size())];
            break;
        case 1:
            if (!s.empty()) s.erase(pick(s.size()), 1);
            break;
        case 2:
            // size() + 1 lets the insertion land after the last character, and works on an empty
            // string too.
            s.insert(pick(s.size() + 1), 1, alphabet[pick(alphabet.size())]);
            break;
        default:
            if (!s.empty()) {
                std::size_t at = pick(s.size());
                // Copies a run of 1 to size() - at characters starting at at and inserts it
                // anywhere: with s = "abc" and at = 1 the run is "b" or "bc".
                s.insert(pick(s.size() + 1), s.substr(at, pick(s.size() - at) + 1));
            }
        }
    }
    return s;
}

TEST(LogInputTest, MutatedLogsAreReadExactlyAsTheRuleSays) {
    // A fixed seed makes every input reproducible; the assertion message prints the text that
    // failed.
    std::mt19937 rng(20240611);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string text = mutate(VALID, rng);
        auto got = parse(text);
        auto want = oracle(text);
        ASSERT_EQ(got, want) << "input: " << text;
        (got ? accepted : refused)++;
    }
    // Both outcomes must have been exercised for the comparison to mean much.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(LogInputTest, RandomBytesAreRefusedOrReadAsTheRuleSays) {
    std::mt19937 rng(7);
    // Lengths start at 0, so the empty input is tried as well.
    std::uniform_int_distribution<int> byte(0, 255), length(0, 300);
    for (int i = 0; i < 3000; ++i) {
        std::string text(static_cast<std::size_t>(length(rng)), '\0');
        for (char& ch : text) ch = static_cast<char>(byte(rng));
        if (i % 3 == 0) text.insert(0, "[{\"");  // reach deeper into the reader
        ASSERT_EQ(parse(text), oracle(text));
    }
}

TEST(LogInputTest, DeepNestingIsRefusedWithoutRecursion) {
    // A million levels; each case is either unterminated or nests arrays or objects where string
    // values are required, so each must be refused.
    const std::size_t depth = 1'000'000;
    const std::string cases[] = {
        std::string(depth, '['),
        std::string(depth, '[') + std::string(depth, ']'),
        "[" + std::string(depth, '{'),
        [&] {
            std::string s = "[";
            for (int i = 0; i < 200000; ++i) s += "{\"a\":";
            return s;
        }(),
    };
    // Only parseLog is run here; the oracle is not consulted for these inputs.
    for (const std::string& text : cases) EXPECT_EQ(parse(text), std::nullopt);
}

TEST(LogInputTest, TextThatIsNotUtf8IsRefused) {
    // The last case passes its length, 16, explicitly; built from the literal alone, the string
    // would stop at the embedded NUL.
    const std::string cases[] = {
        "[{\"home\":\"\xff\xfe\"}]",
        "[{\"home\":\"\xc0\xaf\"}]",          // overlong "/"
        "[{\"home\":\"\xed\xa0\x80\"}]",      // an encoded surrogate
        "[{\"home\":\"caf\xe9\"}]",           // Latin-1
        R"([{"home":"\ud800"}])",             // lone surrogate escape
        "[{\"\xff\":\"x\"}]",                  // in a key
        std::string("[{\"home\":\"a\0b\"}]", 16),  // raw control character
    };
    for (const std::string& text : cases) {
        // Puts the raw bytes of the case into any failure message.
        SCOPED_TRACE(text);
        EXPECT_EQ(parse(text), std::nullopt);
    }
}

using LogFileInputTest = BellyHome;

TEST_F(LogFileInputTest, MultiMegabyteFilesAreReadOrRefusedWhole) {
    json big = json::array();
    for (int i = 0; i < 40000; ++i) {
        big.push_back({{"belly", "/h/Downloads/KuzoBelly/file " + std::to_string(i)},
                       {"home", "/h/some/longer/folder/name/file " + std::to_string(i)}});
    }
    const std::string valid = big.dump();
    // 3u << 20 is 3 MiB; the assertion keeps the valid file really multi-megabyte.
    ASSERT_GT(valid.size(), 3u << 20);
    std::string brokenAtTheEnd = valid;
    // The final ']' becomes ',', so the text is cut off right after its last record and must give
    // no records at all, not the 40000 read so far.
    brokenAtTheEnd.back() = ',';
    std::mt19937 rng(3);
    std::string noise(4u << 20, '\0');
    // Only the low byte of each 32-bit rng() value is kept by the cast to char.
    for (char& ch : noise) ch = static_cast<char>(rng());
    const std::string oneHugeValue = "[{\"home\":\"" + std::string(8u << 20, 'x') + "\"}]";

    struct Case {
        const char* what;
        // A reference into the strings above, which outlive the cases array.
        const std::string& text;
        std::size_t records;
    };
    const Case cases[] = {
        {"valid", valid, 40000},
        {"broken at the very end", brokenAtTheEnd, 0},
        {"binary noise", noise, 0},
        {"one huge value", oneHugeValue, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(logFile(), c.text);
        // A fresh Belly for each case, so each one reads the file that was just written.
        Belly belly(places);
        EXPECT_EQ(belly.log.size(), c.records);
    }
    writeFile(logFile(), valid);
    // Checks the content of the last record, not only the count, so a lost or reordered tail would
    // show.
    EXPECT_EQ(Belly(places).log[39999].at("home"), "/h/some/longer/folder/name/file 39999");
}

}  // namespace
}  // namespace kuzo::test
