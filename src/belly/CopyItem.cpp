/*
 * Copies a file tree with POSIX calls. copyItem calls copyEntry, which lstats the source and hands
 * it to copyFile, copyFolder or copyLink; copyFolder calls copyEntry again for each child. Each
 * helper returns 0 or an errno value and sets `made` once its destination exists, so copyItem
 * knows whether a partial copy must be removed. New files and folders start private (0600, 0700)
 * and get the source's owner, mode and times only after their contents are in place.
 */
#include "belly/CopyItem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace kuzo {
namespace {

// Keeps the permission, set-id and sticky bits of st_mode and drops the file-type bits.
constexpr mode_t PERMISSION_BITS = 07777;

// An owner we may not set leaves the copy ours; then set-id bits must not
// carry over, or the copy would run with our rights under a stranger's flag.
mode_t modeAfterOwner(int chownResult, mode_t mode) {
    // Example: st_mode 0104755 with a failed chown gives 04755 masked to 0755.
    return chownResult == 0 ? (mode & PERMISSION_BITS) : (mode & PERMISSION_BITS & ~mode_t(S_ISUID | S_ISGID));
}

int copyData(int in, int out) {
    // A 128 KiB buffer (1 << 17 bytes), reused for every read.
    std::vector<char> buf(1 << 17);
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n == 0) return 0;
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // write may take fewer bytes than asked; the loop resumes at `done` until all n bytes are
        // out.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += w;
        }
    }
}

int copyFile(const fs::path& src, const fs::path& dst, const struct stat& st, bool& made) {
    // O_NOFOLLOW makes the open fail if src is a symbolic link by now, although copyEntry's lstat
    // saw a regular file.
    int in = ::open(src.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return errno;
    // O_EXCL fails with EEXIST on an existing dst; `made` then stays false, so copyItem removes
    // nothing that was already there.
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (out < 0) {
        int err = errno;
        ::close(in);
        return err;
    }
    made = true;
    int err = copyData(in, out);
    if (!err) {
        // A failed fchown is not an error here; its result only decides whether set-id bits
        // survive.
        int owned = ::fchown(out, st.st_uid, st.st_gid);
        if (::fchmod(out, modeAfterOwner(owned, st.st_mode)) != 0) err = errno;
    }
    // Times go last, after the data writes that would otherwise change the modification time.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (!err && ::futimens(out, times) != 0) err = errno;
    if (::close(out) != 0 && !err) err = errno;
    ::close(in);
    return err;
}

int copyLink(const fs::path& src, const fs::path& dst, const struct stat& st, bool& made) {
    // A link's st_size is its target length; 0 falls back to 255. The extra byte tells a full read
    // from a cut-off one.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    for (;;) {
        ssize_t n = ::readlink(src.c_str(), target.data(), target.size());
        if (n < 0) return errno;
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            break;
        }
        target.resize(target.size() * 2);  // the link changed under us; try a bigger buffer
    }
    if (::symlink(target.c_str(), dst.c_str()) != 0) return errno;
    made = true;
    (void)::lchown(dst.c_str(), st.st_uid, st.st_gid);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // AT_SYMLINK_NOFOLLOW sets the times of the link itself, not of its target.
    if (::utimensat(AT_FDCWD, dst.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    return 0;
}

// Declared ahead because copyFolder and copyEntry call each other.
int copyEntry(const fs::path& src, const fs::path& dst, bool forMove, bool& made);

int copyFolder(const fs::path& src, const fs::path& dst, const struct stat& st, bool forMove, bool& made) {
    // The check runs before this folder's copy is made.
    if (forMove && ::access(src.c_str(), W_OK) != 0) return errno;
    DIR* d = ::opendir(src.c_str());
    if (!d) return errno;
    // 0700 lets entries be added whatever the source's mode; the real mode comes after the loop.
    if (::mkdir(dst.c_str(), 0700) != 0) {
        int err = errno;
        ::closedir(d);
        return err;
    }
    made = true;
    int err = 0;
    for (;;) {
        // readdir returns null both at the end and on error; only errno, cleared here, tells them
        // apart.
        errno = 0;
        const dirent* e = ::readdir(d);
        if (!e) {
            err = errno;
            break;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        // The child's own flag is not needed afterwards: this folder's `made` already covers
        // everything under dst.
        bool inner = false;
        err = copyEntry(src / name, dst / name, forMove, inner);
        if (err) break;
    }
    ::closedir(d);
    if (err) return err;
    // Mode and times last: adding the entries changed the times, and a
    // read-only mode would have stopped them.
    int owned = ::chown(dst.c_str(), st.st_uid, st.st_gid);
    if (::chmod(dst.c_str(), modeAfterOwner(owned, st.st_mode)) != 0) return errno;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, dst.c_str(), times, 0) != 0) return errno;
    return 0;
}

int copyEntry(const fs::path& src, const fs::path& dst, bool forMove, bool& made) {
    struct stat st;
    if (::lstat(src.c_str(), &st) != 0) return errno;
    if (S_ISREG(st.st_mode)) return copyFile(src, dst, st, made);
    if (S_ISDIR(st.st_mode)) return copyFolder(src, dst, st, forMove, made);
    if (S_ISLNK(st.st_mode)) return copyLink(src, dst, st, made);
    return EOPNOTSUPP;  // sockets, pipes and devices are not carried to another disk
}

}  // namespace

int copyItem(const fs::path& src, const fs::path& dst, bool forMove) {
    bool made = false;
    int err = copyEntry(src, dst, forMove, made);
    if (err && made) removeCopy(dst);
    return err;
}

void removeCopy(const fs::path& p) {
    std::error_code ec;
    const auto writable = fs::perms::owner_all;
    // symlink_status does not follow a link, so a linked folder's target never has its permissions
    // changed.
    if (fs::symlink_status(p, ec).type() == fs::file_type::directory) {
        // Adding owner_all lets remove_all delete entries inside folders copied read-only.
        fs::permissions(p, writable, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            std::error_code inner;
            if (it->symlink_status(inner).type() == fs::file_type::directory) {
                fs::permissions(it->path(), writable, fs::perm_options::add, inner);
            }
        }
    }
    // Removal is best effort; its errors are dropped.
    fs::remove_all(p, ec);
}

}  // namespace kuzo
