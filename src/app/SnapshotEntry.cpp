#include <iostream>

#include "app/Entry.h"

namespace kuzo {

int runSnapshot(const std::string& dir, int, char**) {
    std::cerr << "kuzo: the snapshot renderer is not built yet; nothing was written to " << dir << "\n";
    return 1;
}

}  // namespace kuzo
