// The independent reference: the same apparent positions computed with the
// IAU's ERFA library (Plan94 planets, EPV00 Earth, IAU 2006/2000A precession
// and nutation, ERFA's own aberration), with none of the code under test.
#pragma once

namespace erfasky {

struct Position {
    double Longitude = 0, Latitude = 0;  // degrees, true ecliptic and equinox of date
    double Distance = 0;                 // AU
    double Elongation = 0;               // degrees
    double SunLongitude = 0;             // degrees, apparent
};

// planet: 2 Venus, 4 Mars (ERFA's numbering); at a Julian day of TT.
Position Apparent(int planet, double julianDayTt);

// A J2000 equatorial direction (a star's) as true ecliptic longitude and
// latitude of date, degrees.
void StarOfDate(const double direction[3], double julianDayTt, double& longitude, double& latitude);

}  // namespace erfasky
