/*
 * Finds the current user's home folder and the running executable for Places. The home is taken
 * from HOME when it is an absolute path, then from the password database, then from the current
 * folder, and last from the root folder. The executable is the target of the /proc/self/exe link,
 * or an empty path when that link cannot be read.
 */
#include "platform/posix/Places.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace kuzo {
namespace {

fs::path passwordHome() {
    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buf(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    for (;;) {
        struct passwd pw;
        struct passwd* found = nullptr;
        int err = ::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found);
        // A buffer that is too small gives ERANGE, so it doubles and the lookup runs again; growth
        // stops once the buffer reaches 16 MiB (1 << 24 bytes), and after that the error ends the
        // lookup with an empty path.
        if (err == ERANGE && buf.size() < (1u << 24)) {
            buf.resize(buf.size() * 2);
            continue;
        }
        if (err != 0 || !found || !found->pw_dir || !*found->pw_dir) return {};
        return found->pw_dir;
    }
}

fs::path homeFolder() {
    const char* env = std::getenv("HOME");
    if (env && *env && fs::path(env).is_absolute()) return env;
    if (fs::path home = passwordHome(); !home.empty()) return home;
    // No home anywhere (a stripped-down service account): the current folder
    // at least keeps the belly somewhere the user can find it.
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    return ec ? fs::path("/") : here;
}

fs::path ownExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe;
}

}  // namespace

Places currentPlaces() { return Places{homeFolder(), ownExecutable()}; }

}  // namespace kuzo
