#include "export/Loops.h"

#include "geometry/Bisect.h"

#include <cmath>

namespace {

constexpr double Degree = M_PI / 180;
// Stretches last some 40 (Venus) to 80 (Mars) days and come many months
// apart; a scan at one day finds every turn, and a margin beyond the longest
// stretch finds the turns of those that reach into the span.
constexpr double ScanDays = 1;
constexpr double MarginDays = 200;
// Bisection ends here: a third of a millisecond.
constexpr double RootYears = 1e-11;

double Years(double day) {
    return day / DaysPerYear;
}

StationaryPoint PointAt(const OrbitModel& model, double time) {
    const OrbitState s = OrbitAt(model, time);
    return {time * DaysPerYear, s.Longitude / Degree, s.Latitude / Degree};
}

// The middle of a stretch: the planet's longitude minus that of the point it
// passes, the anti-solar point for an outer planet or the Sun for an inner
// one; it changes sign once between the two stationary points.
double MiddleTime(const OrbitModel& model, bool outerPlanet, double begin, double end) {
    auto offset = [&](double t) {
        const OrbitState s = OrbitAt(model, t);
        // The Sun stands at EarthAngle + pi as seen from the Earth.
        const double target = outerPlanet ? s.EarthAngle : s.EarthAngle + M_PI;
        return std::sin(s.Longitude - target);
    };
    return Bisect(offset, begin, end, RootYears);
}

}  // namespace

std::vector<RetrogradeStretch> FindRetrogradeStretches(const OrbitModel& model, bool outerPlanet,
                                                       double firstDay, double lastDay) {
    auto rate = [&](double t) { return LongitudeRate(model, t); };
    std::vector<RetrogradeStretch> stretches;
    double begin = 0;
    bool inStretch = false;
    const double from = firstDay - MarginDays, to = lastDay + MarginDays;
    double t0 = Years(from), r0 = rate(t0);
    for (double day = from + ScanDays; day <= to; day += ScanDays) {
        const double t1 = Years(day), r1 = rate(t1);
        if (r0 >= 0 && r1 < 0) {
            begin = Bisect(rate, t0, t1, RootYears);
            inStretch = true;
        } else if (r0 < 0 && r1 >= 0 && inStretch) {
            const double end = Bisect(rate, t0, t1, RootYears);
            inStretch = false;
            RetrogradeStretch s;
            s.Begin = PointAt(model, begin);
            s.End = PointAt(model, end);
            if (s.End.Day >= firstDay && s.Begin.Day <= lastDay) {
                s.MiddleDay = MiddleTime(model, outerPlanet, begin, end) * DaysPerYear;
                s.Duration = s.End.Day - s.Begin.Day;
                s.Arc = std::remainder(s.Begin.Longitude - s.End.Longitude, 360.0);
                stretches.push_back(s);
            }
        }
        t0 = t1;
        r0 = r1;
    }
    return stretches;
}
