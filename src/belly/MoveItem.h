#pragma once
// Moves files and folders without ever replacing what is already there.
#include <filesystem>

namespace kuzo {

// Moves the file, folder or symbolic link at `src` to `dst`, also to another
// file system. Fails, rather than replacing anything, when `dst` exists, even
// if it appeared a moment ago. On failure the source is untouched and one
// line saying why goes to standard error.
bool moveItem(const std::filesystem::path& src, const std::filesystem::path& dst);

}  // namespace kuzo
