#pragma once
// Small services the core asks of the platform besides the desktop.
#include <filesystem>
#include <string>

namespace kuzo {

class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds; never goes backward.
    virtual double uptime() = 0;
};

class Sounds {
public:
    virtual ~Sounds() = default;
    // Plays without blocking; an unknown name plays nothing.
    virtual void play(const std::string& name) = 0;
};

class Workspace {
public:
    virtual ~Workspace() = default;
    // Shows a folder in the file browser; the outcome is ignored.
    virtual void openFolder(const std::filesystem::path& folder) = 0;
};

// Where the user's files and the program itself live.
struct Places {
    std::filesystem::path home;     // the user's home folder
    std::filesystem::path ownPath;  // the running executable
};

}  // namespace kuzo
