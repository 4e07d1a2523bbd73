/*
 * Keeps the unchanged path if free, otherwise splits the name at its last dot and counts up from
 * 2, inserting " (n)" before the extension until taken reports the path unused.
 */
#include "belly/FreeName.h"

#include <string>

#include "belly/PathRules.h"

namespace fs = std::filesystem;

namespace kuzo {

fs::path freeName(const fs::path& u) {
    const fs::path parent = u.parent_path();
    const std::string name = u.filename().string();
    const auto dot = name.rfind('.');
    const bool hasExt = dot != std::string::npos && dot != 0 && dot + 1 != name.size();
    const std::string base = hasExt ? name.substr(0, dot) : name;
    const std::string ext = hasExt ? name.substr(dot) : std::string();

    fs::path candidate = u;
    // Nothing is created here, so a name found free can be taken by someone else before the caller
    // uses it.
    for (unsigned long long n = 2; taken(candidate); ++n) {
        candidate = parent / (base + " (" + std::to_string(n) + ")" + ext);
    }
    return candidate;
}

}  // namespace kuzo
