// The real retrograde loops: the instants at which the apparent longitude
// stands still and turns, the opposition (Mars) or inferior conjunction
// (Venus) between them, and the loop's length and arc.
#pragma once

#include "sky/Ephemeris.h"

#include <vector>

namespace sky {

struct Station {
    double JulianDay = 0;  // Universal Time
    double Longitude = 0;  // degrees
    double Latitude = 0;   // degrees
};

struct Loop {
    Station Begin, End;  // turning retrograde, turning direct again
    // The planet's longitude opposite the Sun's (Mars) or equal to it (Venus).
    double MiddleJulianDay = 0;
    double Duration = 0;  // days
    double Arc = 0;       // degrees run backwards, positive
};

// Every loop that overlaps the days first .. last (Julian days, UT), in
// order; its stationary points may lie outside that span.
std::vector<Loop> LoopsBetween(Planet planet, double first, double last);

// The first `count` loops that end after `first`, one running then included.
std::vector<Loop> LoopsFrom(Planet planet, double first, int count);

// The apparent longitude's rate, degrees per day.
double LongitudeRate(Planet planet, double julianDayUt);

}  // namespace sky
