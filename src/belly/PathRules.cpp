/*
 * Path helpers: normalised and realLocation make absolute paths that within compares component by
 * component, and taken tests existence with lstat.
 */
#include "belly/PathRules.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace kuzo {

fs::path normalised(const fs::path& p) {
    std::error_code ec;
    fs::path abs = p.is_absolute() ? p : fs::absolute(p, ec);
    if (ec) abs = p;
    fs::path n = abs.lexically_normal();
    // lexically_normal keeps a trailing separator as an empty last component.
    if (n.has_relative_path() && n.filename().empty()) n = n.parent_path();
    return n;
}

bool within(const fs::path& inner, const fs::path& outer) {
    // Reaching outer's end means each of its components matched, so /a/b/c is within /a/b but /a
    // is not.
    auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return o == outer.end();
}

fs::path realLocation(const fs::path& p) {
    const fs::path n = normalised(p);
    if (!n.has_relative_path()) return n;
    std::error_code ec;
    fs::path parent = fs::weakly_canonical(n.parent_path(), ec);
    if (ec) return n;
    return parent / n.filename();
}

bool taken(const fs::path& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

}  // namespace kuzo
