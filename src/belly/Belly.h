#pragma once
// The pet's store of eaten files: a folder and a log of where each came from.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Services.h"

namespace kuzo {

using Record = std::map<std::string, std::string>;

class Belly {
public:
    // Makes HOME/Downloads/KuzoBelly and reads its log.
    explicit Belly(const Places& places);

    std::filesystem::path dir;  // the belly folder
    std::vector<Record> log;    // oldest first

    std::filesystem::path logURL() const { return dir / ".stomach.json"; }
    void save();
    // The first location in the same folder that is not taken.
    static std::filesystem::path free(const std::filesystem::path& u);
    bool eat(const std::filesystem::path& u);
    bool burp();

private:
    bool isOwnProgram(const std::filesystem::path& src) const;
    bool holdsBelly(const std::filesystem::path& src) const;
    // Where a record's item lies, if it is an item of this belly that is still there.
    std::optional<std::filesystem::path> heldItem(const Record& r) const;

    std::filesystem::path ownPath_;
    bool keepRejectedLog_ = false;  // the log file on disk was refused when read
};

}  // namespace kuzo
