// Heliocentric positions of Venus, the Earth and Mars from Keplerian
// elements with secular rates: E. M. Standish (JPL), "Keplerian Elements for
// Approximate Positions of the Major Planets". Positions are referred to the
// mean ecliptic and equinox of J2000, in astronomical units.
#pragma once

#include "sky/Vector.h"

namespace sky {

enum class Planet { Venus, Mars };

// Julian centuries of Terrestrial Time since J2000 (JD 2451545.0 TT).
inline double Centuries(double julianDayTt) {
    return (julianDayTt - 2451545.0) / 36525;
}

Vector PlanetPosition(Planet planet, double centuries);
Vector EarthMoonBarycentre(double centuries);
// The Earth's centre: the barycentre less the Moon's share of the
// Earth-Moon line (see Moon.h); it moves up to 4700 km about the barycentre
// once a month, which shows in the dates of the stationary points.
Vector EarthPosition(double centuries);

}  // namespace sky
