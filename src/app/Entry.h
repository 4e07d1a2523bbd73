#pragma once
// The program's two ways of running, chosen by main from the command line.
#include <string>

namespace kuzo {

// Writes poses.png and icon_1024.png into `dir` without any display; returns
// the process's exit status.
int runSnapshot(const std::string& dir, int argc, char** argv);

// Puts the pet on the desktop and runs until it quits; returns the exit status.
int runPet(int argc, char** argv);

}  // namespace kuzo
