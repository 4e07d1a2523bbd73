// Where the home folder and the program itself are found.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "BellyHome.h"
#include "platform/posix/Places.h"

namespace kuzo::test {
namespace {

// Sets or unsets HOME for one test and puts it back afterwards.
class HomeVariable {
public:
    // Saves the current HOME, if any, before changing it, so the destructor can restore it or
    // unset it again.
    explicit HomeVariable(const std::optional<std::string>& value) {
        // Copied into a std::string because setenv may invalidate the pointer returned by getenv.
        if (const char* old = std::getenv("HOME")) old_ = old;
        if (value) {
            ::setenv("HOME", value->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }
    ~HomeVariable() {
        if (old_) {
            ::setenv("HOME", old_->c_str(), 1);
        } else {
            ::unsetenv("HOME");
        }
    }

private:
    std::optional<std::string> old_;
};

TEST(PlacesTest, HomeComesFromHomeVariableElseFromThePasswordEntry) {
    const passwd* pw = ::getpwuid(::getuid());
    ASSERT_NE(pw, nullptr);
    // Copies pw_dir out of the passwd entry before later library calls can reuse its storage.
    const fs::path database = pw->pw_dir;
    struct Case {
        const char* what;
        std::optional<std::string> variable;
        fs::path expected;
    };
    // Only an absolute, non-empty HOME is used; empty and relative values fall back to the
    // password entry's home folder.
    const Case cases[] = {
        {"set", "/srv/somebody", "/srv/somebody"},
        {"empty", "", database},
        {"unset", std::nullopt, database},
        {"relative", "not/absolute", database},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Scoped to one iteration, so HOME is restored before the next case sets it.
        HomeVariable home(c.variable);
        EXPECT_EQ(currentPlaces().home, c.expected);
    }
}

TEST(PlacesTest, OwnPathIsThisRunningProgram) {
    const fs::path own = currentPlaces().ownPath;
    EXPECT_TRUE(own.is_absolute());
    // Ties the result to the name of the test binary itself.
    EXPECT_EQ(own.filename(), "test_belly");
    // fs::equivalent compares the file behind /proc/self/exe, so a different path to the same
    // program also passes.
    EXPECT_TRUE(fs::equivalent(own, "/proc/self/exe"));
    EXPECT_EQ(fs::canonical(own), own) << "resolved, no links left";
}

}  // namespace
}  // namespace kuzo::test
