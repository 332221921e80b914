// The signals that end a session: SIGTERM (logout, kill), SIGHUP (the
// terminal or the session going away), SIGINT (Ctrl+C in the terminal) and
// SIGQUIT (Ctrl+\ there). Left to their default they would kill the
// process wherever it is, even with a snapshot or a film half written;
// caught here, they end the program as every other end does, through the
// event loops, once the running tick is over.
#pragma once

#include <chrono>

namespace runtime {

// Installs the handlers; once, early in main.
void CatchEndSignals();

// Whether one of the signals has come.
bool EndSignalCame();

// A descriptor that becomes readable when one comes, for an event loop to
// watch; -1 before CatchEndSignals.
int EndSignalDescriptor();

// Takes what the signals left in the descriptor, so that it can be watched again.
void DrainEndSignals();

// Sleeps for the span, but returns early once an end signal has come.
void SleepUnlessEndSignal(std::chrono::microseconds span);

}  // namespace runtime
