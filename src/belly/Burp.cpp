#include "belly/Belly.h"

#include <system_error>

#include "belly/MoveItem.h"
#include "belly/PathRules.h"

namespace fs = std::filesystem;

namespace kuzo {

std::optional<fs::path> Belly::heldItem(const Record& r) const {
    auto it = r.find("belly");
    if (it == r.end()) return std::nullopt;
    const fs::path raw(it->second);
    if (!raw.is_absolute()) return std::nullopt;
    // The log is a file anyone may edit: only an entry directly in the belly
    // folder counts, so neither ".." nor a linked folder inside the belly can
    // point a burp at a file elsewhere.
    const fs::path item = normalised(raw);
    if (item.parent_path() != dir || item == logURL()) return std::nullopt;
    if (!taken(item)) return std::nullopt;
    return item;
}

bool Belly::burp() {
    while (!log.empty()) {
        Record record = std::move(log.back());
        log.pop_back();
        auto item = heldItem(record);
        auto home = record.find("home");
        if (!item || home == record.end()) continue;
        const fs::path raw(home->second);
        if (!raw.is_absolute()) continue;
        const fs::path back = normalised(raw);
        if (back.filename().empty()) continue;  // the root folder is no place to put an item

        std::error_code ec;
        fs::create_directories(back.parent_path(), ec);
        if (moveItem(*item, free(back))) {
            save();
            return true;
        }
        log.push_back(std::move(record));
        save();
        return false;
    }
    save();
    return false;
}

}  // namespace kuzo
