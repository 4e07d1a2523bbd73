// The free-name rule: the name itself, else the first numbered variant.
#include <gtest/gtest.h>

#include "BellyHome.h"

namespace kuzo::test {
namespace {

// Each case lists the names already in the folder, the name asked for and the free name expected.
// A taken name ending in "/" is made as a folder, and one starting with "@" becomes a dangling
// link named by the rest.
struct FreeCase {
    const char* what;
    std::vector<std::string> taken;
    std::string given;
    std::string expected;
};

// This lets gtest print a failing case by its description instead of by its raw bytes.
void PrintTo(const FreeCase& c, std::ostream* os) { *os << c.what; }

class FreeNameTest : public ::testing::TestWithParam<FreeCase> {};

TEST_P(FreeNameTest, PicksTheFirstNameNothingUses) {
    const FreeCase& c = GetParam();
    TempDir dir;
    for (const std::string& name : c.taken) {
        if (name.ends_with("/")) {
            fs::create_directories(dir.path() / name);
        } else if (name.starts_with("@")) {
            fs::create_symlink(dir.path() / "nowhere", dir.path() / name.substr(1));  // dangling
        } else {
            writeFile(dir.path() / name, "x");
        }
    }
    // Both sides are compared as full paths in the same folder.
    EXPECT_EQ(Belly::free(dir.path() / c.given), dir.path() / c.expected);
}

// This yields report.pdf, then report (2).pdf up to report (last).pdf. With last set to 10, the
// next free name is report (11).pdf.
std::vector<std::string> reportsUpTo(int last) {
    std::vector<std::string> names{"report.pdf"};
    for (int n = 2; n <= last; ++n) names.push_back("report (" + std::to_string(n) + ").pdf");
    return names;
}

// The number goes before the last dot, unless that dot starts or ends the name. The name itself
// wins even when a numbered variant exists. A name that already has a number gets a second one.
INSTANTIATE_TEST_SUITE_P(
    Names, FreeNameTest,
    ::testing::Values(
        FreeCase{"free as it is", {}, "report.pdf", "report.pdf"},
        FreeCase{"taken once", {"report.pdf"}, "report.pdf", "report (2).pdf"},
        FreeCase{"taken twice", {"report.pdf", "report (2).pdf"}, "report.pdf", "report (3).pdf"},
        FreeCase{"two digits, no leading zeros", reportsUpTo(10), "report.pdf", "report (11).pdf"},
        FreeCase{"a gap is not filled before the name itself", {"report (2).pdf"}, "report.pdf", "report.pdf"},
        FreeCase{"no extension", {"Notes"}, "Notes", "Notes (2)"},
        FreeCase{"only the last extension", {"archive.tar.gz"}, "archive.tar.gz", "archive.tar (2).gz"},
        FreeCase{"a folder with a dot", {"Photos.2024/"}, "Photos.2024", "Photos (2).2024"},
        FreeCase{"taken by a folder", {"Notes/"}, "Notes", "Notes (2)"},
        FreeCase{"taken by a dangling link", {"@report.pdf"}, "report.pdf", "report (2).pdf"},
        FreeCase{"hidden file", {".profile"}, ".profile", ".profile (2)"},
        FreeCase{"hidden file with an extension", {".config.json"}, ".config.json", ".config (2).json"},
        FreeCase{"trailing dot", {"name."}, "name.", "name. (2)"},
        FreeCase{"numbered name taken again", {"report (2).pdf"}, "report (2).pdf", "report (2) (2).pdf"}),
    [](const ::testing::TestParamInfo<FreeCase>& info) {
        std::string n;
        // Test names keep letters and digits and turn every other character into "_", since a
        // gtest name can hold nothing else.
        for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

}  // namespace
}  // namespace kuzo::test
