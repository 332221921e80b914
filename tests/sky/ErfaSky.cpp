/*
 * Turns ERFA's models into apparent ecliptic places for a given TT. Apparent finds the planet as
 * seen from Earth after light-time, applies aberration to it and to the Sun, then passes both
 * through ToEclipticOfDate. StarOfDate takes that last step alone, so a star's direction gets
 * precession and nutation but no aberration. Nothing is kept between calls.
 */
#include "ErfaSky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <stdexcept>

namespace erfasky {

namespace {

void Direction(const double v[3], double out[3], double& length) {
    length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    for (int k = 0; k < 3; ++k) out[k] = v[k] / length;
}

// A direction of the GCRS as true ecliptic longitude and latitude of date.
void ToEclipticOfDate(double tt, const double gcrs[3], double& lon, double& lat) {
    double npb[3][3], dpsi, deps, trueEquator[3];
    eraPnm06a(2400000.5, tt - 2400000.5, npb);
    eraNut06a(2400000.5, tt - 2400000.5, &dpsi, &deps);
    double direction[3] = {gcrs[0], gcrs[1], gcrs[2]};
    eraRxp(npb, direction, trueEquator);
    // npb already includes nutation, so the tilt must be the true obliquity, mean plus deps.
    const double eps = eraObl06(2400000.5, tt - 2400000.5) + deps;
    double ecl[3];
    double r[3][3];
    eraIr(r);
    eraRx(eps, r);
    eraRxp(r, trueEquator, ecl);
    double theta, phi;
    eraC2s(ecl, &theta, &phi);
    lon = eraAnp(theta) / ERFA_DD2R;
    lat = phi / ERFA_DD2R;
}

}  // namespace

Position Apparent(int planet, double tt) {
    double earthHelio[2][3], earthBary[2][3];
    eraEpv00(2400000.5, tt - 2400000.5, earthHelio, earthBary);
    // Light-time, iterated to convergence.
    double toPlanet[3] = {0, 0, 0}, distance = 0, lightDays = 0;
    // Earth stays at tt while the planet is moved back by the light-time of the previous pass,
    // zero at first. At 1 AU that is about 499 s, or 0.0058 days.
    for (int k = 0; k < 4; ++k) {
        double pv[2][3];
        if (eraPlan94(2400000.5, tt - lightDays - 2400000.5, planet, pv) < 0)
            throw std::runtime_error("eraPlan94 failed");
        for (int i = 0; i < 3; ++i) toPlanet[i] = pv[0][i] - earthHelio[0][i];
        distance = std::sqrt(eraPdp(toPlanet, toPlanet));
        lightDays = distance * ERFA_AULT / ERFA_DAYSEC;
    }
    double natural[3], length, sunNatural[3], sunDistance;
    Direction(toPlanet, natural, length);
    const double toSun[3] = {-earthHelio[0][0], -earthHelio[0][1], -earthHelio[0][2]};
    Direction(toSun, sunNatural, sunDistance);
    double v[3];
    // AU per day over ERFA_DC, light's speed in the same unit, gives the fraction of c that eraAb
    // expects.
    for (int i = 0; i < 3; ++i) v[i] = earthBary[1][i] / ERFA_DC;
    const double bm1 = std::sqrt(1 - eraPdp(v, v));
    double seen[3], sunSeen[3];
    eraAb(natural, v, sunDistance, bm1, seen);
    eraAb(sunNatural, v, sunDistance, bm1, sunSeen);

    Position p;
    ToEclipticOfDate(tt, seen, p.Longitude, p.Latitude);
    p.Distance = distance;
    p.Elongation = eraSepp(seen, sunSeen) / ERFA_DD2R;
    double sunLatitude;
    ToEclipticOfDate(tt, sunSeen, p.SunLongitude, sunLatitude);
    return p;
}

void StarOfDate(const double direction[3], double tt, double& longitude, double& latitude) {
    ToEclipticOfDate(tt, direction, longitude, latitude);
}

}  // namespace erfasky
