#include "sky/EclipticOfDate.h"

#include <cmath>

namespace sky {

namespace {

double Polynomial(const double (&c)[6], double T) {
    double v = 0;
    for (int k = 5; k >= 0; --k) v = v * T + c[k];
    return v;
}

// Seconds of arc, powers of T from 0 to 5.
constexpr double Pi_A[6] = {0, 46.998973, -0.0334926, -0.00012559, 0.000000113, -0.0000000022};
constexpr double BigPi_A[6] = {629546.7936, -867.95758, 0.157992, -0.0005371, -0.00004797, 0.000000072};
constexpr double P_A[6] = {0, 5028.796195, 1.1054348, 0.00007964, -0.000023857, 0.0000000383};

// The frame turned by angle about its z or x axis (a rotation of the axes,
// not of the vector).
Vector TurnZ(Vector v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * v.x + s * v.y, -s * v.x + c * v.y, v.z};
}
Vector TurnX(Vector v, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x, c * v.y + s * v.z, -s * v.y + c * v.z};
}

}  // namespace

Vector PrecessEcliptic(Vector v, double T) {
    // To the node of the ecliptic of date on that of J2000, across by the
    // angle between them, and back along the ecliptic of date to its equinox.
    const double pi = Polynomial(Pi_A, T) * ArcSecond;
    const double Pi = Polynomial(BigPi_A, T) * ArcSecond;
    const double p = Polynomial(P_A, T) * ArcSecond;
    return TurnZ(TurnX(TurnZ(v, Pi), pi), -(Pi + p));
}

double NutationInLongitude(double T) {
    const double node = (125.04452 - 1934.136261 * T) * Degree;  // of the Moon's orbit
    const double sun = (280.4665 + 36000.7698 * T) * Degree;     // mean longitudes
    const double moon = (218.3165 + 481267.8813 * T) * Degree;
    return (-17.20 * std::sin(node) - 1.32 * std::sin(2 * sun) - 0.23 * std::sin(2 * moon) +
            0.21 * std::sin(2 * node)) *
           ArcSecond;
}

Vector EquatorialToEcliptic(Vector v) {
    return TurnX(v, ObliquityJ2000);
}

}  // namespace sky
