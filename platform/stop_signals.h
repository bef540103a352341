// The signals that ask a batch to stop (an interrupt, a termination, a hang-up,
// and a broken pipe on standard output): caught, so that what is done is kept
// (the HTML report finished) before the process ends as the signal would have
// ended it. The handler only notes the signal; the run looks between files.
#pragma once

namespace platform {

// Call once at start-up, before anything is checked.
void catchStopSignals();

// The signal that asked to stop, 0 while none has.
int stopSignal();

// Ends the process as the signal would have, had it not been caught.
[[noreturn]] void endBySignal(int signal);

}  // namespace platform
