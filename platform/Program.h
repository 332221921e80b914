// The run-time services the program needs of its process: the command line,
// the executable's path and an orderly end.
#pragma once

#include <string>

namespace platform {

// main hands the process arguments over before anything else runs.
void SetArguments(int argc, char** argv);
// Number of command-line parameters (the program's own name not counted).
int ParamCount();
// Parameter i (1 = first) as the bytes the process received; empty if absent.
std::string ParamStr(int i);
// Full path of the running executable.
std::string ExecutablePath();

// Thrown to leave whatever runs at once when the program ends; the tick
// handler catches it. Deliberately not a std::exception.
struct ProgramEnd {};

// Ends the event loops with exit code 0; code after the call still runs.
void RequestEnd();
// Ends the event loops and leaves the caller through ProgramEnd.
[[noreturn]] void EndProgramNow();
// Whether the end has been requested.
bool Ending();

}  // namespace platform
