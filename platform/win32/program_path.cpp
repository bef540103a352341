/*
 * Finds the folder of the running executable, keeping the trailing separator, so a file name can
 * be appended directly.
 */
#include "platform/program_path.h"

#include <windows.h>

#include <vector>

namespace platform {

std::string programFolder() {
    std::vector<char> path(32768);
    DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A length that fills the buffer means truncation.
    if (length == 0 || length >= path.size()) return {};
    std::string program(path.data(), length);
    size_t slash = program.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : program.substr(0, slash + 1);
}

}  // namespace platform
