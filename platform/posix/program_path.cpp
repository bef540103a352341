#include "platform/program_path.h"

#include <unistd.h>

#include <vector>

namespace platform {

std::string programFolder() {
    // /proc/self/exe names the program file itself, links resolved.
    std::vector<char> path(4096);
    ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) return {};
    std::string program(path.data(), static_cast<size_t>(length));
    return program.substr(0, program.rfind('/') + 1);
}

}  // namespace platform
