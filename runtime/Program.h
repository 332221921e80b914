// The run-time services the program needs of its process: the command line,
// the executable's path.
#pragma once

#include <string>

namespace runtime {

// main hands the process arguments over before anything else runs.
void SetArguments(int argc, char** argv);
// Number of command-line parameters (the program's own name not counted).
int ParamCount();
// Parameter i (1 = first) as the bytes the process received; empty if absent.
std::string ParamStr(int i);
// Full path of the running executable.
std::string ExecutablePath();

}  // namespace runtime
