#include "backends/web/ProgramClock.h"

#include <algorithm>

namespace backends::web {

double ProgramTime(const ProgramClock& clock, double now) {
    return now - clock.lag;
}

void WaitUntil(ProgramClock& clock, double until, double (*now)(), void (*turn)(double)) {
    const double start = now();
    // A program already past until (its tick ran long) waits for nothing and
    // makes nothing up, as the desktop's timer; otherwise the real clock is
    // to reach until, which uses the lag up.
    const bool waits = ProgramTime(clock, start) < until;
    const double target = waits ? until : start;
    if (start < target || start >= clock.lastTurn + TurnEvery) {
        turn(target);
        clock.lastTurn = now();
    }
    const double end = now();
    // What the turn came late (or early) the following waits give back.
    const double lag = waits ? end - until : clock.lag + (end - start);
    clock.lag = std::clamp(lag, -MaxLag, MaxLag);
}

}  // namespace backends::web
