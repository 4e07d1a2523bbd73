/*
 * Chooses one of three runs from the arguments: the usage text, a snapshot written into a folder,
 * or the pet on the desktop. Help is checked first, but wantsHelp stops at "--snapshot", so "kuzo
 * --snapshot --help" writes into a folder named "--help".
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Entry.h"

namespace {

constexpr const char* USAGE =
    "Usage: kuzo [--snapshot DIR]\n"
    "\n"
    "Without arguments, Kuzo the caveman lives on your X11 desktop: he walks on\n"
    "window tops, jumps and falls, rides along with the window he stands on,\n"
    "sleeps when you are away and chatters in speech bubbles.\n"
    "\n"
    "  --snapshot DIR  write poses.png and icon_1024.png into the folder DIR\n"
    "                  and exit; needs no display\n"
    "  -h, --help      show this text\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    if (kuzo::wantsHelp(args)) {
        std::cout << USAGE;
        return 0;
    }
    // snapshotDir takes the element after the first "--snapshot" as it stands, so "--snapshot ''"
    // arrives here as an empty string.
    if (auto dir = kuzo::snapshotDir(args)) {
        // An empty name would put the files at the root of the file system.
        if (dir->empty()) {
            std::cerr << "kuzo: --snapshot needs a folder name\n" << USAGE;
            // Status 2 marks a wrong command line; runSnapshot reports files it could not write
            // with 1.
            return 2;
        }
        return kuzo::runSnapshot(*dir, argc, argv);
    }
    return kuzo::runPet(argc, argv);
}
