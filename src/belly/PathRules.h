#pragma once
// Path tests that the belly makes before it moves anything.
#include <filesystem>

namespace kuzo {

// Absolute, with "." and ".." resolved and doubled or trailing separators
// removed. Purely textual: symbolic links are not followed.
std::filesystem::path normalised(const std::filesystem::path& p);

// True when `inner` is `outer` itself or lies below it, comparing whole
// components (so /a/bc is not within /a/b). Both should be normalised.
bool within(const std::filesystem::path& inner, const std::filesystem::path& outer);

// `p` with the folders above its last component resolved through symbolic
// links as far as they exist; the last component itself is kept as it is,
// because a move takes a link, not what it points to.
std::filesystem::path realLocation(const std::filesystem::path& p);

// True when something, even a dangling symbolic link, exists at `p`.
bool taken(const std::filesystem::path& p);

}  // namespace kuzo
