/*
 * Computes plane angles, in-place rotations and spherical coordinates; ToSpherical takes both its
 * angles from AngleOf, so the origin yields zeros.
 */
#include "geometry/Geometry.h"

#include <cmath>

double AngleOf(double y, double x) {
    if (x == 0 && y == 0) return 0;
    const double ax = std::fabs(x), ay = std::fabs(y);
    // The arctangent always gets a ratio in [0, 1], so nothing divides by zero.
    double r = ax > ay ? std::atan(ay / ax) : M_PI / 2 - std::atan(ax / ay);
    // The signs restore the quadrant: (-1, -1) goes from pi/4 to 3pi/4, then to -3pi/4.
    if (x < 0) r = M_PI - r;
    if (y < 0) r = -r;
    return r;
}

void RotatePair(double& a, double& b, double sine, double cosine) {
    const double na = cosine * a - sine * b;
    // Needs the old a.
    b = sine * a + cosine * b;
    a = na;
}

void ToSpherical(double& distance, double& longitude, double& latitude, double x, double y, double z) {
    distance = std::sqrt(x * x + y * y + z * z);
    latitude = AngleOf(z, std::sqrt(x * x + y * y));
    longitude = AngleOf(y, x);
    if (longitude < 0) longitude += 2 * M_PI;
}
