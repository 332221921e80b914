// The program's clock in the browser. The program waits between its steps
// (holds of 1 ms at the fastest speed, and the tick timer's 1 ms); the
// browser can only sleep in timeouts, which come a little late and now and
// then several milliseconds late, and a spun wait would keep a core busy.
// So the page sleeps in timeouts and keeps what they came late as the lag:
// the program's clock runs behind the real one by the lag, and the next
// waits are shorter by it, or pass without sleeping while the lag lasts, as
// the desktop's timer fires at once after a late tick. Every step is still
// drawn; over many steps the program keeps the desktop's pace.
//
// Plain C++ over a clock and a turn of the browser handed in, so that it is
// tested natively too.
#pragma once

namespace backends::web {

struct ProgramClock {
    // How far the program's clock runs behind the real one, in milliseconds.
    double lag = 0;
    // When the browser last had its turn, on the real clock.
    double lastTurn = 0;
};

// What the program may be behind at most: a tab in the background or a
// long stall is not caught up beyond it.
constexpr double MaxLag = 20.0;
// The longest stretch the program runs without giving the browser its turn
// (to paint, to take keys) while it catches up.
constexpr double TurnEvery = 4.0;

// The program's time now, for real time now.
double ProgramTime(const ProgramClock& clock, double now);

// Waits until the program's clock reaches until. now() reads the real
// clock in milliseconds; turn(t) gives the browser its turn, sleeping until
// about the real time t (or just one turn when t has passed).
void WaitUntil(ProgramClock& clock, double until, double (*now)(), void (*turn)(double));

}  // namespace backends::web
