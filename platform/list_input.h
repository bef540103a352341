// The input of a list of names (pagelens-check --files-from): a file, or
// standard input for "-". Standard input that was closed when the tool started
// is no list at all (it was given /dev/null only to keep its number taken), and
// one left non-blocking by another program is waited for, not taken as ended.
#pragma once

#include <cstddef>
#include <string>

namespace platform {

struct ListInput {
    int fd = -1;
    bool owned = false;  // opened here, closed by closeListInput
};

// False when the list cannot be opened, or is standard input and that was closed.
bool openListInput(const std::string& name, ListInput& input);

// Reads up to size bytes, retrying after a signal and waiting while nothing is
// there yet. The count read, 0 at the end of the list, -1 on an error or when
// a stop signal (platform/stop_signals.h) came while it waited.
long long readListInput(ListInput& input, char* buffer, size_t size);

void closeListInput(ListInput& input);

}  // namespace platform
