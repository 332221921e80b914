/*
 * Sums periodic terms for longitude, latitude and parallax, turns the parallax into a distance and
 * returns a vector in astronomical units, which EarthPosition scales and takes from the
 * barycentre.
 */
#include "sky/Moon.h"

#include <cmath>

namespace sky {

namespace {

// The Earth's equatorial radius in astronomical units.
constexpr double EarthRadius = 6378.137 / 149597870.7;

double SinDeg(double d) {
    return std::sin(d * Degree);
}
double CosDeg(double d) {
    return std::cos(d * Degree);
}

}  // namespace

Vector GeocentricMoon(double T) {
    // Left unreduced, many turns for a large T, since only its sine and cosine are used.
    const double longitude = 218.32 + 481267.881 * T + 6.29 * SinDeg(135.0 + 477198.87 * T) -
                             1.27 * SinDeg(259.3 - 413335.36 * T) + 0.66 * SinDeg(235.7 + 890534.22 * T) +
                             0.21 * SinDeg(269.9 + 954397.74 * T) - 0.19 * SinDeg(357.5 + 35999.05 * T) -
                             0.11 * SinDeg(186.5 + 966404.03 * T);
    const double latitude = 5.13 * SinDeg(93.3 + 483202.02 * T) + 0.28 * SinDeg(228.2 + 960400.89 * T) -
                            0.28 * SinDeg(318.3 + 6003.15 * T) - 0.17 * SinDeg(217.6 - 407332.21 * T);
    const double parallax = 0.9508 + 0.0518 * CosDeg(135.0 + 477198.87 * T) +
                            0.0095 * CosDeg(259.3 - 413335.36 * T) + 0.0078 * CosDeg(235.7 + 890534.22 * T) +
                            0.0028 * CosDeg(269.9 + 954397.74 * T);
    // The sine of the parallax is the Earth's radius over the distance: 0.9508 degrees gives about
    // 60.3 radii, or 0.00257 AU.
    const double distance = EarthRadius / SinDeg(parallax);
    return FromSpherical({longitude * Degree, latitude * Degree}, distance);
}

}  // namespace sky
