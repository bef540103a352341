// The list input on Win32: the run-time library's descriptors, in binary, so a
// carriage return reaches the list reader as it is.
#include "platform/list_input.h"

#include <fcntl.h>
#include <io.h>

#include <climits>
#include <cstdio>

#include "platform/system_output.h"

namespace platform {

bool openListInput(const std::string& name, ListInput& input) {
    input = ListInput{};
    if (name == "-") {
        if (standardInputClosed()) return false;
        input.fd = _fileno(stdin);
        _setmode(input.fd, _O_BINARY);
        return true;
    }
    input.fd = _open(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    input.owned = input.fd >= 0;
    return input.owned;
}

long long readListInput(ListInput& input, char* buffer, size_t size) {
    unsigned want = size > INT_MAX ? INT_MAX : static_cast<unsigned>(size);
    return _read(input.fd, buffer, want);
}

void closeListInput(ListInput& input) {
    if (input.owned) _close(input.fd);
    input = ListInput{};
}

}  // namespace platform
