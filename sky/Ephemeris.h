// Where Venus and Mars stand in the sky as seen from the Earth's centre: the
// apparent geocentric ecliptic longitude and latitude of date (light-time,
// annual aberration, precession and nutation in longitude applied), as an
// almanac gives them, for any instant from 1900 to 2100.
//
// Built on Standish's Keplerian elements (Orbits.h): longitudes come out
// within a few minutes of arc of a full ephemeris, the dates of the
// stationary points within a few hours.
#pragma once

#include "sky/Orbits.h"

namespace sky {

struct SkyPosition {
    double Longitude = 0;     // degrees, [0, 360)
    double Latitude = 0;      // degrees
    double Distance = 0;      // Earth to planet, AU
    double Elongation = 0;    // degrees between Sun and planet, [0, 180]
    double SunLongitude = 0;  // the Sun's apparent longitude, degrees
};

// At a Julian day of Terrestrial Time.
SkyPosition PlanetAtTt(Planet planet, double julianDayTt);
// At a Julian day of Universal Time, the dates' time scale.
SkyPosition PlanetAt(Planet planet, double julianDayUt);

// A J2000 direction (a star's) as ecliptic longitude and latitude of date,
// degrees; the stars' own motions are left out.
Spherical StarOfDate(Vector eclipticJ2000, double julianDayUt);

// The planet's German name.
const char* PlanetName(Planet planet);

}  // namespace sky
