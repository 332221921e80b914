// The Moon's geocentric position to a few tenths of a degree, enough to
// place the Earth's centre beside the Earth-Moon barycentre: the low-
// precision formulae of the Astronomical Almanac (section D, "Low-precision
// formulae for geocentric coordinates of the Moon"), for the mean ecliptic
// and equinox of date. The difference to J2000 (1.4 degrees a century) moves
// the Earth's centre by under 120 km, which no date here shows.
#pragma once

#include "sky/Vector.h"

namespace sky {

// The Moon's mass is the Earth's divided by this (IAU 2009).
constexpr double EarthMoonMassRatio = 81.30057;

Vector GeocentricMoon(double centuries);

}  // namespace sky
