#include "belly/Belly.h"

#include <sys/stat.h>

#include <system_error>

#include "belly/FreeName.h"
#include "belly/LogFile.h"
#include "belly/MoveItem.h"
#include "belly/PathRules.h"

namespace fs = std::filesystem;

namespace kuzo {

bool Belly::isOwnProgram(const fs::path& src) const {
    if (ownPath_.empty()) return false;
    if (src == normalised(ownPath_)) return true;
    // The same file reached through another path (a linked folder, a hard link).
    struct stat a, b;
    return ::lstat(src.c_str(), &a) == 0 && ::stat(ownPath_.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

bool Belly::holdsBelly(const fs::path& src) const {
    // A rename would refuse to put a folder into itself, but a copy to
    // another disk would not; so ask first, by name and by real location.
    if (within(dir, src)) return true;
    std::error_code ec;
    const fs::path realDir = fs::weakly_canonical(dir, ec);
    return !ec && within(realDir, realLocation(src));
}

bool Belly::eat(const fs::path& u) {
    const fs::path src = normalised(u);
    // A plain text prefix: it refuses the belly, its log and everything in it.
    if (src.native().starts_with(dir.native())) return false;
    if (isOwnProgram(src)) return false;
    if (holdsBelly(src)) return false;

    const fs::path dst = free(dir / src.filename());
    Record record{{"belly", dst.string()}, {"home", src.string()}};
    // A name that JSON cannot carry could never be written to the log, and
    // the item could not be found again after a restart.
    if (!canRecord(record)) return false;
    if (!moveItem(src, dst)) return false;

    log.push_back(std::move(record));
    save();
    return true;
}

}  // namespace kuzo
