// The export tool's files against each other and against standard output,
// before anything is written.
#pragma once

#include <string>
#include <vector>

// A file asked for, with the option that named it ("--csv").
struct OutputFile {
    std::string option;
    std::string name;
};

// Whether two names are one file: the same name, or one file (or pipe, or
// standard output) reached two ways. A character device may take both
// (/dev/null), unless one of them is "-".
bool SameTarget(const std::string& first, const std::string& second);

// Whether what is written to name goes to standard output ("-", or a name
// for what standard output is), where the table would get mixed into it.
bool ReachesStandardOutput(const std::string& name);

// For the first two of files that are one file, the German message that
// refuses them (UTF-8); "" when every file is a file of its own.
std::string OneFileTwice(const std::vector<OutputFile>& files);

// Whether one of files goes to standard output.
bool AnyToStandardOutput(const std::vector<OutputFile>& files);
