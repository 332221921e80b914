// The retrograde stretches of the orbit model: where the geocentric longitude
// stands still and turns, found on the continuous model, not on the step grid.
#pragma once

#include "demo/Orbit.h"

#include <vector>

struct StationaryPoint {
    double Day = 0;        // as the day counter counts: model time in days
    double Longitude = 0;  // degrees, [0, 360)
    double Latitude = 0;   // degrees
};

struct RetrogradeStretch {
    StationaryPoint Begin, End;
    // Opposition (outer planet) or inferior conjunction (inner planet): the
    // planet's geocentric longitude opposite to the Sun's, or equal to it.
    double MiddleDay = 0;
    double Duration = 0;  // days
    double Arc = 0;       // degrees run backwards, positive
};

// Every stretch that overlaps the days first .. last, in order; its points
// may lie outside that span. Days are found to well below a second.
std::vector<RetrogradeStretch> FindRetrogradeStretches(const OrbitModel& model, bool outerPlanet,
                                                       double firstDay, double lastDay);
