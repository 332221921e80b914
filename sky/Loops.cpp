#include "sky/Loops.h"

#include "geometry/Bisect.h"

#include <cmath>

namespace sky {

namespace {

// Loops last some 40 (Venus) to 80 (Mars) days and stand months apart: a
// scan every two days meets every turn. A margin of the longest loop before
// the span finds one that began earlier.
constexpr double ScanDays = 2;
constexpr double MarginDays = 90;
// The rate from a central difference over this half-width in days; the
// longitude's noise of 1e-12 degrees leaves it exact to far below a second.
constexpr double RateStep = 0.02;
// Bisection ends here: a tenth of a second.
constexpr double RootDays = 1e-6;

Station StationAt(Planet planet, double jd) {
    const SkyPosition p = PlanetAt(planet, jd);
    return {jd, p.Longitude, p.Latitude};
}

Loop MakeLoop(Planet planet, double begin, double end) {
    Loop loop;
    loop.Begin = StationAt(planet, begin);
    loop.End = StationAt(planet, end);
    // Mars stands opposite the Sun, Venus in line with it: the longitude
    // difference passes 180 or 0 degrees once between the turns.
    const double target = planet == Planet::Mars ? 180 : 0;
    loop.MiddleJulianDay = Bisect(
        [&](double jd) {
            const SkyPosition p = PlanetAt(planet, jd);
            return std::sin((p.Longitude - p.SunLongitude - target) * Degree);
        },
        begin, end, RootDays);
    loop.Duration = end - begin;
    loop.Arc = std::remainder(loop.Begin.Longitude - loop.End.Longitude, 360.0);
    return loop;
}

// Calls found(loop) for each loop whose second turn comes after `from`, in
// order, until the scan has passed `until` outside a loop or found returns
// false.
template <class Found>
void Scan(Planet planet, double from, double until, Found found) {
    auto rate = [planet](double jd) { return LongitudeRate(planet, jd); };
    double begin = 0;
    bool inLoop = false;
    double t0 = from - MarginDays, r0 = rate(t0);
    while (t0 <= until || inLoop) {
        const double t1 = t0 + ScanDays, r1 = rate(t1);
        if (r0 >= 0 && r1 < 0) {
            begin = Bisect(rate, t0, t1, RootDays);
            inLoop = true;
        } else if (r0 < 0 && r1 >= 0 && inLoop) {
            inLoop = false;
            const double end = Bisect(rate, t0, t1, RootDays);
            if (end >= from && !found(MakeLoop(planet, begin, end))) return;
        }
        t0 = t1;
        r0 = r1;
    }
}

}  // namespace

double LongitudeRate(Planet planet, double jd) {
    const double ahead = PlanetAt(planet, jd + RateStep).Longitude;
    const double behind = PlanetAt(planet, jd - RateStep).Longitude;
    return std::remainder(ahead - behind, 360.0) / (2 * RateStep);
}

std::vector<Loop> LoopsBetween(Planet planet, double first, double last) {
    std::vector<Loop> loops;
    Scan(planet, first, last, [&](const Loop& loop) {
        if (loop.Begin.JulianDay <= last) loops.push_back(loop);
        return true;
    });
    return loops;
}

std::vector<Loop> LoopsFrom(Planet planet, double first, int count) {
    std::vector<Loop> loops;
    if (count <= 0) return loops;
    Scan(planet, first, HUGE_VAL, [&](const Loop& loop) {
        loops.push_back(loop);
        return int(loops.size()) < count;
    });
    return loops;
}

}  // namespace sky
