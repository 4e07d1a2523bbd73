#pragma once
// A belly in a fresh home folder, with small helpers for real files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "belly/Belly.h"
#include "support/TempDir.h"

namespace kuzo::test {

namespace fs = std::filesystem;

inline void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.good()) << p;
}

inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Names directly in a folder, sorted.
inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Standard error of the code under test, one entry per line.
class StderrLines {
public:
    StderrLines() { ::testing::internal::CaptureStderr(); }
    std::vector<std::string> take() {
        std::istringstream in(::testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// A folder on another file system than the temporary folder, if the machine has one.
inline std::optional<fs::path> otherFileSystem() {
    struct stat a, b;
    const fs::path here = fs::temp_directory_path();
    for (const char* candidate : {"/dev/shm", "/run/user", "/work"}) {
        if (::stat(here.c_str(), &a) == 0 && ::stat(candidate, &b) == 0 && a.st_dev != b.st_dev &&
            ::access(candidate, W_OK) == 0) {
            return fs::path(candidate);
        }
    }
    return std::nullopt;
}

class BellyHome : public ::testing::Test {
protected:
    TempDir home;
    Places places{home.path(), home.path() / "bin" / "kuzo"};

    fs::path at(const std::string& relative) const { return home.path() / relative; }
    fs::path bellyDir() const { return at("Downloads/KuzoBelly"); }
    fs::path logFile() const { return bellyDir() / ".stomach.json"; }
    std::string logText() const { return readFile(logFile()); }
};

}  // namespace kuzo::test
