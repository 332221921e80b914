#include "sky/Orbits.h"

#include "sky/Moon.h"

#include <cmath>

namespace sky {

namespace {

// Semi-major axis (AU), eccentricity, inclination, mean longitude, longitude
// of perihelion, longitude of the ascending node (degrees), each with its
// rate per Julian century.
struct Elements {
    double a, e, i, L, perihelion, node;
    double aRate, eRate, iRate, LRate, perihelionRate, nodeRate;
};

// Standish's Table 1, fitted to DE405 over 1800 to 2050. It stays the better
// of his two tables through 2100 as well: against ERFA's Plan94 and EPV00
// the apparent longitude is within 1.5' for Venus and 3.5' for Mars over
// 1900 to 2100 (Table 2a, fitted to 3000 BC to AD 3000: 2.6' and 7.5').
// The table's rows, values above rates.
// clang-format off
constexpr Elements VenusElements = {
    0.72333566,  0.00677672,  3.39467605, 181.97909950,   131.60246718, 76.67984255,
    0.00000390, -0.00004107, -0.00078890, 58517.81538729,   0.00268329, -0.27769418};
constexpr Elements EarthMoonElements = {
    1.00000261,  0.01671123, -0.00001531, 100.46457166,   102.93768193,  0.0,
    0.00000562, -0.00004392, -0.01294668, 35999.37244981,   0.32327364,  0.0};
constexpr Elements MarsElements = {
    1.52371034,  0.09339410,  1.84969142,  -4.55343205,   -23.94362959, 49.55953891,
    0.00001847,  0.00007882, -0.00813131, 19140.30268499,   0.44441088, -0.29257343};
// clang-format on

// Eccentric anomaly from the mean anomaly (radians), by Newton's method.
double EccentricAnomaly(double meanAnomaly, double e) {
    double E = meanAnomaly + e * std::sin(meanAnomaly);
    for (int k = 0; k < 20; ++k) {
        const double step = (E - e * std::sin(E) - meanAnomaly) / (1 - e * std::cos(E));
        E -= step;
        if (std::fabs(step) < 1e-14) break;
    }
    return E;
}

Vector Position(const Elements& el, double T) {
    const double a = el.a + el.aRate * T;
    const double e = el.e + el.eRate * T;
    const double i = (el.i + el.iRate * T) * Degree;
    const double L = el.L + el.LRate * T;
    const double perihelion = el.perihelion + el.perihelionRate * T;
    const double node = (el.node + el.nodeRate * T) * Degree;
    const double omega = perihelion * Degree - node;  // argument of perihelion
    const double M = std::remainder(L - perihelion, 360.0) * Degree;
    const double E = EccentricAnomaly(M, e);
    // In the orbit's plane, x towards the perihelion.
    const double xp = a * (std::cos(E) - e), yp = a * std::sqrt(1 - e * e) * std::sin(E);
    const double co = std::cos(omega), so = std::sin(omega), cn = std::cos(node), sn = std::sin(node);
    const double ci = std::cos(i), si = std::sin(i);
    return {(co * cn - so * sn * ci) * xp + (-so * cn - co * sn * ci) * yp,
            (co * sn + so * cn * ci) * xp + (-so * sn + co * cn * ci) * yp, so * si * xp + co * si * yp};
}

}  // namespace

Vector PlanetPosition(Planet planet, double centuries) {
    return Position(planet == Planet::Venus ? VenusElements : MarsElements, centuries);
}

Vector EarthMoonBarycentre(double centuries) {
    return Position(EarthMoonElements, centuries);
}

Vector EarthPosition(double centuries) {
    return EarthMoonBarycentre(centuries) - (1 / (1 + EarthMoonMassRatio)) * GeocentricMoon(centuries);
}

}  // namespace sky
