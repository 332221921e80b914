// From the fixed frame of J2000 to the ecliptic and equinox of date, as an
// almanac gives a planet's longitude: the IAU 2006 precession of the
// ecliptic (Capitaine, Wallace and Chapront 2003, A&A 412, 567, the angles
// pi_A, Pi_A and p_A) and the largest terms of the nutation in longitude.
#pragma once

#include "sky/Vector.h"

namespace sky {

// The mean obliquity of the ecliptic at J2000 (IAU 2006), radians.
constexpr double ObliquityJ2000 = 84381.406 * ArcSecond;

// A vector of the mean ecliptic and equinox of J2000 in the mean ecliptic
// and equinox of date, T Julian centuries of TT after J2000.
Vector PrecessEcliptic(Vector j2000, double T);

// The nutation in longitude, radians: the four largest terms of the IAU 1980
// series as Meeus ("Astronomical Algorithms", ch. 22) selects them, good to
// half a second of arc.
double NutationInLongitude(double T);

// An equatorial vector of J2000 (a star catalogue's frame) in the ecliptic
// of J2000.
Vector EquatorialToEcliptic(Vector equatorial);

}  // namespace sky
