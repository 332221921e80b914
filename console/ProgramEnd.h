// The program's orderly end, from wherever it is asked for: a key, a
// cancelled question, an end signal, the export tool's last frame.
#pragma once

namespace console {

// Thrown to leave whatever runs at once when the program ends; the tick
// handler catches it. Deliberately not a std::exception.
struct ProgramEnd {};

// Ends the event loops with exit code 0; code after the call still runs.
void RequestEnd();
// Ends the event loops and leaves the caller through ProgramEnd.
[[noreturn]] void EndProgramNow();
// Whether the end has been requested.
bool Ending();
// Forgets an earlier run's end: StartConsole calls it, so that a process
// that runs the console again (the export page, tests) does not end at once.
void ResetEnd();

}  // namespace console
