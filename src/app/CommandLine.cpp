#include "app/CommandLine.h"

#include <algorithm>

namespace kuzo {

std::optional<std::string> snapshotDir(const std::vector<std::string>& args) {
    auto it = std::find(args.begin(), args.end(), "--snapshot");
    if (it == args.end() || std::next(it) == args.end()) return std::nullopt;
    return *std::next(it);
}

bool wantsHelp(const std::vector<std::string>& args) {
    // Only before a snapshot folder: "--snapshot --help" names a folder.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--snapshot") return false;
        if (args[i] == "--help" || args[i] == "-h") return true;
    }
    return false;
}

}  // namespace kuzo
