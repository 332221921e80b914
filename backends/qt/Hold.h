// The hold at the end of a step on Qt: the program waits, but the window
// does not stand still. Its events are handled meanwhile, its timers are
// not: keys go to the buffer in the order typed, Ctrl+C and the end signals
// end the hold and the program at once, and what another window uncovers
// is painted again; no tick and no frame timer runs in between.
#pragma once

#include <chrono>

namespace backends::qt {

// Returns after the span on the monotonic clock (a clock set back at
// midnight cannot prolong it), or once the program's end has been asked for.
void HoldHandlingEvents(std::chrono::microseconds span);

}  // namespace backends::qt
