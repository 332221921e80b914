// The words that ask the program about itself instead of presetting a run.
#pragma once

#include <ostream>
#include <string>

// Prints the usage for "--help", "--hilfe" or "-h", or the version for
// "--version", and returns true; any other word: false.
bool PrintInfoFor(const std::string& word, std::ostream& out);
