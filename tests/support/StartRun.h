// A new demonstration run as the set-up leaves it, without asking: the
// options given, the defaults, the planet's label, the scene, no pause
// between steps. Single-step mode stays as it is, as a new set-up keeps it.
#pragma once

#include <ostream>
#include <string>

struct RunOptions {
    bool geocentric = false;
    bool outer = true;
    bool eccentricity = false;
    bool inclination = false;
    bool orbit = false;
    bool eclipticOnly = false;
    bool continuous = true;
};

// The run a lesson typically shows: geocentric outer planet, every option on.
constexpr RunOptions LessonRun{true, true, true, true, true, false, true};

void StartRun(const RunOptions& options);
// A readable name of the options, for test traces and test names.
std::string Describe(const RunOptions& options);
void PrintTo(const RunOptions& options, std::ostream* os);
