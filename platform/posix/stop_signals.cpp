#include "platform/stop_signals.h"

#include <csignal>
#include <initializer_list>
#include <signal.h>
#include <unistd.h>

namespace platform {
namespace {

volatile sig_atomic_t caught = 0;

void noteSignal(int signal) {
    if (caught == 0) caught = signal;
}

}  // namespace

void catchStopSignals() {
    // No SA_RESTART: a read waiting for a list returns, so the run can stop.
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        struct sigaction old {};
        // A signal ignored by whoever started us (nohup, a shell's background
        // job) stays ignored.
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

int stopSignal() {
    return caught;
}

void endBySignal(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

}  // namespace platform
