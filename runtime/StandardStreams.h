// Standard input, output and error as the programs rely on them: always
// there, and output that only counts once it has been written.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

// Opens /dev/null onto every one of descriptors 0, 1 and 2 that was closed
// when the process started, so that no file, pipe or connection the program
// opens later becomes its standard input, output or error by accident.
// First thing in main.
void OpenMissingStandardStreams();

// Writes text to standard output at once (not through stdio's buffer).
// When it cannot, says so in German on standard error, prefixed with
// "program: ", and returns false.
bool PrintToStandardOutput(std::string_view text, const std::string& program);

}  // namespace runtime
