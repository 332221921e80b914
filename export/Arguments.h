// The export tool's command line: the preset word and the German options.
#pragma once

#include "export/Pace.h"
#include "sky/Calendar.h"
#include "sky/Orbits.h"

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

    // The real sky (--himmel) instead of a word: the planet and the span,
    // from the day given or today, to the day given or over the next loops.
    bool Sky = false;
    sky::Planet Planet = sky::Planet::Mars;
    sky::CalendarDate From, To;
    bool HasTo = false;
    // The chart (--karte): of the first real loop, or of the word's loops;
    // the worksheet leaves the real path out.
    std::string ChartFile;
    bool Worksheet = false;
};

// How many loops the real sky shows without --bis.
constexpr int NextLoops = 2;
// The longest span --von .. --bis, in days: two hundred years.
constexpr double MaxSkyDays = 200 * 365.25;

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

// Today's date in UT, the real sky's default start.
sky::CalendarDate Today();

// args without the program's own name; today is where a span without --von
// begins. Throws ArgumentError.
ExportRequest ParseArguments(const std::vector<std::string>& args, const sky::CalendarDate& today = Today());

// The --help text (UTF-8).
std::string HelpText();
// The --version line.
std::string VersionText();
