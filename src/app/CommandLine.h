#pragma once
// How the argument list picks the program's way of running.
#include <optional>
#include <string>
#include <vector>

namespace kuzo {

// The folder for a snapshot: the element after the first exact "--snapshot",
// whatever it is. nullopt when there is no such pair (the pet starts).
std::optional<std::string> snapshotDir(const std::vector<std::string>& args);

// True when the arguments ask for the usage text.
bool wantsHelp(const std::vector<std::string>& args);

}  // namespace kuzo
