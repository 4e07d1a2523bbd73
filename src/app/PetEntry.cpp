#include <iostream>

#include "app/Entry.h"

namespace kuzo {

int runPet(int, char**) {
    std::cerr << "kuzo: the desktop window is not built yet; this build only offers --help\n";
    return 1;
}

}  // namespace kuzo
