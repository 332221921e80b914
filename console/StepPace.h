// The steps' pace. A step's wait ends StepDelay milliseconds after its tick
// began: the step's drawing and the showing of its frame count towards it,
// so that the pace falls neither with the size of the screen nor with the
// length of the traces. A step that ran long (a frame sent to a large
// screen) is made up by the following steps' waits, but by no more than
// MostMadeUp: a snapshot or a slow machine is not caught up in a rush.
//
// Plain functions over the clock's readings handed in, so that the pace is
// tested without waiting.
#pragma once

#include <chrono>

namespace console::pace {

using Clock = std::chrono::steady_clock;

constexpr Clock::duration MostMadeUp = std::chrono::milliseconds(5);

// Call when a tick begins and when it has ended.
void TickBegins(Clock::time_point now);
void TickEnds();
// Call when the user has answered a question or closed a message: the time
// spent on it is not the step's, and the steps before it are not made up.
void CountAnew(Clock::time_point now);
// How long the wait of ms milliseconds begun now still holds: until ms
// after the tick began, or after now outside a tick; the previous step's
// end made up for as above. Call once per wait.
Clock::duration HoldLeft(int ms, Clock::time_point now);

}  // namespace console::pace
