// The export tool's command line: the preset word and the German options.
#pragma once

#include "export/Pace.h"

#include <stdexcept>
#include <string>
#include <vector>

struct ExportRequest {
    std::string Word;  // the preset word, as the demonstration takes it
    int Days = 800;    // span from day 0
    std::string CsvFile;
    std::string GifFile;
    int Width = 800, Height = 600;     // of the GIF's frames
    int Every = 1;                     // one GIF frame every this many steps
    int Tempo = DefaultDaysPerSecond;  // of the film
    bool Keys = false;                 // the film keeps the texts that speak of keys
    bool Help = false;
    bool Version = false;
};

// Accepted ranges; the help text and the messages quote them.
constexpr int MaxDays = 36525;  // a hundred years
constexpr int MinSide = 100;
constexpr int MaxSide = 4096;
constexpr int MaxEvery = 1000;
constexpr int MaxTempo = MaxDays;  // the longest span in a second

// A wrong command line; what() is a German sentence (UTF-8).
class ArgumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// args without the program's own name. Throws ArgumentError.
ExportRequest ParseArguments(const std::vector<std::string>& args);

// The --help text (UTF-8).
std::string HelpText();
// The --version line.
std::string VersionText();
