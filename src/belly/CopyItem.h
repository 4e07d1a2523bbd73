#pragma once
// Copies a file, a folder with everything in it, or a symbolic link.
#include <filesystem>

namespace kuzo {

// Copies `src` to `dst` keeping symbolic links as links, permission bits and
// times (and owners where allowed). `dst` is created exclusively, never
// replaced. When `forMove` is set, every folder of the source must be
// writable, as removing the source afterwards will need it. On failure
// nothing of the copy is left behind. Returns 0 or an errno value.
int copyItem(const std::filesystem::path& src, const std::filesystem::path& dst, bool forMove);

// Removes a copy this program made, including read-only folders in it.
void removeCopy(const std::filesystem::path& p);

}  // namespace kuzo
