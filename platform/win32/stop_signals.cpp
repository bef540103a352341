// The stop signals on Win32: the run-time library's SIGINT (Ctrl+C), SIGBREAK
// (Ctrl+Break, a closed console) and SIGTERM; there is no broken-pipe signal,
// a write to a closed pipe just fails.
#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>
#include <cstdlib>

namespace platform {
namespace {

volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) {
    if (caught == 0) caught = signal;
    std::signal(signal, noteSignal);  // the run-time library resets it on delivery
}

}  // namespace

void catchStopSignals() {
    for (int signal : {SIGINT, SIGBREAK, SIGTERM}) std::signal(signal, noteSignal);
}

int stopSignal() {
    return caught;
}

void endBySignal(int signal) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    std::_Exit(3);
}

}  // namespace platform
