/*
 * Opens, reads and closes a list given by name, "-" being standard input. A read returns what is
 * there, 0 at the end, or -1 on an error or once a stop signal interrupts it. A non-blocking
 * descriptor is waited on with poll, so callers never see "try again".
 */
#include "platform/list_input.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/stop_signals.h"
#include "platform/system_output.h"

namespace platform {
namespace {

// Waits until fd has bytes or its end; false when poll itself fails.
bool awaitReadable(int fd) {
    pollfd stream = {fd, POLLIN, 0};
    while (::poll(&stream, 1, -1) < 0) {
        if (errno != EINTR || stopSignal() != 0) return false;
    }
    return (stream.revents & POLLNVAL) == 0;
}

}  // namespace

bool openListInput(const std::string& name, ListInput& input) {
    input = ListInput{};
    if (name == "-") {
        if (standardInputClosed()) return false;
        input.fd = STDIN_FILENO;
        return true;
    }
    input.fd = ::open(name.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    input.owned = input.fd >= 0;
    return input.owned;
}

long long readListInput(ListInput& input, char* buffer, size_t size) {
    while (true) {
        ssize_t got = ::read(input.fd, buffer, size);
        if (got >= 0) return got;
        if (errno == EINTR && stopSignal() == 0) continue;
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && stopSignal() == 0 && awaitReadable(input.fd)) continue;
        return -1;
    }
}

void closeListInput(ListInput& input) {
    // Standard input is only borrowed and stays open; the reset makes a second close harmless.
    if (input.owned) ::close(input.fd);
    input = ListInput{};
}

}  // namespace platform
