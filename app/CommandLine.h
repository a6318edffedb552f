#pragma once
// The program's command line: --help and --version, answered in French on
// standard output before any window is made.
#include <optional>

// Reads the arguments. Returns the exit status when the program should stop
// there (after the help, the version, or an error told on standard error),
// or nothing when the game should start. An answer that can't be written
// (standard output full or closed) ends with status 1. Qt's own options (-platform, ...)
// are left to the application object.
std::optional<int> HandleCommandLine(int argc, char** argv);
