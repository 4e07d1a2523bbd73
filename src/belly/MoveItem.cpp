#include "belly/MoveItem.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <string>
#include <system_error>

#include "belly/CopyItem.h"
#include "belly/PathRules.h"

namespace fs = std::filesystem;

namespace kuzo {
namespace {

std::string errorText(int err) { return std::generic_category().message(err); }

int renameNoReplace(const fs::path& from, const fs::path& to) {
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
}

int syncFileSystemOf(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// A move the kernel cannot do in one rename: the item is copied into a hidden
// folder beside `dst`, synced, renamed into place without replacing, and only
// then is the source removed.
int moveByCopy(const fs::path& src, const fs::path& dst) {
    // Removing the source will need what a rename needs; fail now rather
    // than after copying.
    if (::access(src.parent_path().c_str(), W_OK) != 0) return errno;
    std::string stage = (dst.parent_path() / ".kuzo-move-XXXXXX").string();
    if (!::mkdtemp(stage.data())) return errno;
    const fs::path staged = fs::path(stage) / dst.filename();
    int err = copyItem(src, staged, true);
    if (!err) err = syncFileSystemOf(stage);
    if (!err) err = renameNoReplace(staged, dst);
    removeCopy(stage);
    if (err) return err;

    std::error_code ec;
    fs::remove_all(src, ec);
    if (ec) {
        // The whole item is at dst, so the move counts; what is left of the
        // source is a spare copy, not the only one.
        std::cerr << "kuzo: moved " << src.string() << " to " << dst.string() << " but could not remove all of "
                  << src.string() << ": " << ec.message() << "\n";
    }
    return 0;
}

}  // namespace

bool moveItem(const fs::path& src, const fs::path& dst) {
    int err = 0;
    if (within(realLocation(dst), realLocation(src))) {
        err = EINVAL;  // a folder into itself; a copy would never end
    } else {
        err = renameNoReplace(src, dst);
        // EXDEV: another file system. EINVAL or ENOSYS: the file system or
        // kernel cannot rename without replacing; copying can.
        if (err == EXDEV || err == EINVAL || err == ENOSYS) err = moveByCopy(src, dst);
    }
    if (err) {
        std::cerr << "kuzo: could not move " << src.string() << " to " << dst.string() << ": " << errorText(err)
                  << "\n";
        return false;
    }
    return true;
}

}  // namespace kuzo
