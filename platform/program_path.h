// Where the running program lies, so that it finds the files installed with it
// (the profiles of pagelens-check) wherever it was installed or unpacked.
#pragma once

#include <string>

namespace platform {

// The folder of the running program's file, ending in a separator; empty when
// the system cannot tell.
std::string programFolder();

}  // namespace platform
