#include "console/StepPace.h"

#include <algorithm>

namespace console::pace {

namespace {

bool InTick = false;
Clock::time_point TickBegan;
// When the last wait was due to end, and whether the step that waited was
// the one just before this tick's: only then is the pace one chain.
Clock::time_point LastDue;
bool WaitedThisTick = false;
bool WaitedTickBefore = false;

}  // namespace

void TickBegins(Clock::time_point now) {
    WaitedTickBefore = WaitedThisTick;
    WaitedThisTick = false;
    InTick = true;
    TickBegan = now;
}

void TickEnds() {
    InTick = false;
}

void CountAnew(Clock::time_point now) {
    TickBegan = now;
    WaitedThisTick = WaitedTickBefore = false;
}

Clock::duration HoldLeft(int ms, Clock::time_point now) {
    const Clock::duration delay = std::chrono::milliseconds(ms);
    const Clock::time_point from = InTick ? TickBegan : now;
    Clock::time_point due = from + delay;
    // A chain of steps keeps its pace: this one ends one delay after the
    // last one was due to, however late that one's tick ended.
    if (InTick && WaitedTickBefore && !WaitedThisTick) due = std::clamp(LastDue + delay, due - MostMadeUp, due);
    LastDue = due;
    WaitedThisTick = true;
    return std::max(due - now, Clock::duration::zero());
}

}  // namespace console::pace
