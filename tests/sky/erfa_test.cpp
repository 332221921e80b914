// The real sky against ERFA: positions across 1900 to 2100, the frame of
// date on its own, and every stationary point of the two centuries found
// again from ERFA's positions.
#include "ErfaSky.h"
#include "sky/Calendar.h"
#include "sky/EclipticOfDate.h"
#include "sky/Ephemeris.h"
#include "sky/Loops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Both bounds serve twice: the position sweep counts them as terrestrial time, and the loop search
// takes them as its range, so the loop counts expected further down hold only for these two dates.
const double First = sky::JulianDay({sky::FirstYear, 1, 1});
const double Last = sky::JulianDay({sky::LastYear, 12, 31});

// ERFA counts the planets outward from the Sun, so Venus is 2 and Mars 4. Whatever is not Venus
// becomes 4; a third planet needs a case of its own.
int ErfaNumber(sky::Planet planet) {
    return planet == sky::Planet::Venus ? 2 : 4;
}

double ArcMinutes(double degrees) {
    // The remainder folds a difference into -180 to 180 degrees, so places on either side of zero
    // count as close: 0.1 - 359.9 = -359.8 becomes 0.2 degrees, which is 12 arc minutes.
    return std::fabs(std::remainder(degrees, 360.0)) * 60;
}

struct Limits {
    sky::Planet Planet;
    double Longitude, Latitude;  // arc minutes
    double Distance;             // relative
};

// GoogleTest finds this overload through the argument's namespace and shows the planet's name for
// a parameter instead of its raw bytes.
void PrintTo(const Limits& limits, std::ostream* os) {
    *os << sky::PlanetName(limits.Planet);
}

class PositionSweep : public testing::TestWithParam<Limits> {};

// Every 5.3 days through the two centuries, so that every configuration of
// Earth and planet comes round many times.
TEST_P(PositionSweep, StaysWithinTheElementsAccuracy) {
    const Limits limits = GetParam();
    // Only the worst differences are kept and checked after the sweep, so a failure gives one
    // figure per quantity instead of a message per sample.
    double worstLongitude = 0, worstLatitude = 0, worstDistance = 0, worstElongation = 0, worstSun = 0;
    for (double tt = First; tt <= Last; tt += 5.3) {
        const sky::SkyPosition ours = sky::PlanetAtTt(limits.Planet, tt);
        const erfasky::Position theirs = erfasky::Apparent(ErfaNumber(limits.Planet), tt);
        worstLongitude = std::fmax(worstLongitude, ArcMinutes(ours.Longitude - theirs.Longitude));
        worstLatitude = std::fmax(worstLatitude, ArcMinutes(ours.Latitude - theirs.Latitude));
        worstDistance = std::fmax(worstDistance, std::fabs(ours.Distance / theirs.Distance - 1));
        worstElongation = std::fmax(worstElongation, ArcMinutes(ours.Elongation - theirs.Elongation));
        worstSun = std::fmax(worstSun, ArcMinutes(ours.SunLongitude - theirs.SunLongitude));
    }
    EXPECT_LT(worstLongitude, limits.Longitude);
    EXPECT_LT(worstLatitude, limits.Latitude);
    EXPECT_LT(worstDistance, limits.Distance);
    // The elongation has no limit of its own and shares the planet's longitude limit; the Sun's
    // limit is the same for both planets.
    EXPECT_LT(worstElongation, limits.Longitude);
    EXPECT_LT(worstSun, 0.5);
}

INSTANTIATE_TEST_SUITE_P(Planets, PositionSweep,
                         testing::Values(Limits{sky::Planet::Venus, 1.5, 0.5, 3e-4},
                                         Limits{sky::Planet::Mars, 3.5, 0.5, 1e-3}),
                         [](const testing::TestParamInfo<Limits>& p) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the suite and free of spaces and punctuation.
                             return sky::PlanetName(p.param.Planet);
                         });

// A star's J2000 place carried to the ecliptic and equinox of date: the
// precession and nutation alone, free of the elements' errors.
TEST(FrameOfDate, MatchesErfaPrecessionAndNutation) {
    const double stars[][2] = {{152.093, 11.967}, {201.298, -11.161}, {68.980, 16.509}, {0, 89}, {280, -60}};
    for (double year : {1900.0, 1950.0, 2000.0, 2027.0, 2100.0}) {
        // Years here are Julian years of 365.25 days counted from J2000: 1900 gives 2451545 -
        // 36525 = 2415020.
        const double tt = 2451545.0 + (year - 2000) * 365.25;
        for (const auto& radec : stars) {
            const sky::Vector equatorial =
                sky::FromSpherical({radec[0] * sky::Degree, radec[1] * sky::Degree});
            const sky::Spherical ours = sky::ToSpherical(
                sky::PrecessEcliptic(sky::EquatorialToEcliptic(equatorial), sky::Centuries(tt)));
            const double direction[3] = {equatorial.x, equatorial.y, equatorial.z};
            double longitude, latitude;
            erfasky::StarOfDate(direction, tt, longitude, latitude);
            // Precession alone leads to the mean equinox, while ERFA's longitude counts from the
            // true one, so the nutation is added, in degrees. It shifts places along the ecliptic,
            // so the latitude needs no such term. The cosine below turns the longitude difference
            // into arc on the sky; at latitude 60 it halves it.
            const double nutation = sky::NutationInLongitude(sky::Centuries(tt)) / sky::Degree;
            SCOPED_TRACE(testing::Message() << year << " " << radec[0] << " " << radec[1]);
            // Half a second of arc: what the nutation's leading terms leave out.
            EXPECT_LT(ArcMinutes(ours.Longitude / sky::Degree + nutation - longitude) * 60 *
                          std::cos(latitude * sky::Degree),
                      0.6);
            EXPECT_LT(ArcMinutes(ours.Latitude / sky::Degree - latitude) * 60, 0.1);
        }
    }
}

// The apparent longitude's rate from ERFA's positions (degrees a day, UT).
double ErfaRate(sky::Planet planet, double ut) {
    constexpr double h = 0.02;
    const double tt = sky::TerrestrialTime(ut);
    // A central difference over 0.04 days, about 58 minutes. The remainder keeps a planet crossing
    // 0 degrees from showing a jump of a whole turn: 0.01 - 359.99 becomes 0.02.
    return std::remainder(erfasky::Apparent(ErfaNumber(planet), tt + h).Longitude -
                              erfasky::Apparent(ErfaNumber(planet), tt - h).Longitude,
                          360.0) /
           (2 * h);
}

// Where ERFA's rate passes zero within three days of a guess.
double ErfaStation(sky::Planet planet, double guess) {
    double a = guess - 3, b = guess + 3;
    // The sign at the left end is remembered, so the same bisection finds both kinds of turn, from
    // retrograde to direct and back.
    const bool rising = ErfaRate(planet, a) < 0;
    // An EXPECT, since ASSERT cannot stand in a function that returns a value. If the rate keeps
    // one sign throughout, the bisection still ends, close to guess + 3, and the caller sees a
    // difference of nearly 72 hours.
    EXPECT_NE(rising, ErfaRate(planet, b) < 0) << "no turn near " << sky::GermanDateHour(guess);
    // Twenty halvings bring the six days below 1e-5 days, less than a second of time.
    while (b - a > 1e-5) {
        const double m = 0.5 * (a + b);
        if ((ErfaRate(planet, m) < 0) == rising)
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

// The middle of a loop from ERFA's planet and Sun.
double ErfaMiddle(sky::Planet planet, double guess) {
    // Mars is in the middle of its loop opposite the Sun, Venus in line with it.
    const double target = planet == sky::Planet::Mars ? 180 : 0;
    auto offset = [&](double ut) {
        const erfasky::Position p = erfasky::Apparent(ErfaNumber(planet), sky::TerrestrialTime(ut));
        // The sine passes smoothly through zero at the target whatever whole turns the difference
        // holds: planet 1, Sun 359 and target 0 give -358 degrees, the same sine as 2. It is zero
        // half a turn away too, which the narrow bracket around the guess keeps out.
        return std::sin((p.Longitude - p.SunLongitude - target) * sky::Degree);
    };
    double a = guess - 2, b = guess + 2;
    const bool negative = offset(a) < 0;
    while (b - a > 1e-5) {
        const double m = 0.5 * (a + b);
        if ((offset(m) < 0) == negative)
            a = m;
        else
            b = m;
    }
    return 0.5 * (a + b);
}

struct LoopLimits {
    sky::Planet Planet;
    int Loops;           // in the two centuries
    double Hours;        // largest difference of a stationary point
    double MiddleHours;  // of the opposition or conjunction
};

void PrintTo(const LoopLimits& limits, std::ostream* os) {
    *os << sky::PlanetName(limits.Planet);
}

class StationsOfTwoCenturies : public testing::TestWithParam<LoopLimits> {};

TEST_P(StationsOfTwoCenturies, AgreeWithErfa) {
    const LoopLimits limits = GetParam();
    const std::vector<sky::Loop> loops = sky::LoopsBetween(limits.Planet, First, Last);
    // Not fatal, so the times are still compared when the count is wrong. The counts follow from
    // the synodic periods: some 73,414 days hold about 126 periods of 584 days for Venus and 94 of
    // 780 days for Mars.
    EXPECT_EQ(int(loops.size()), limits.Loops);
    double worst = 0, worstMiddle = 0;
    for (const sky::Loop& loop : loops) {
        worst = std::fmax(worst,
                          std::fabs(ErfaStation(limits.Planet, loop.Begin.JulianDay) - loop.Begin.JulianDay));
        worst =
            std::fmax(worst, std::fabs(ErfaStation(limits.Planet, loop.End.JulianDay) - loop.End.JulianDay));
        worstMiddle = std::fmax(
            worstMiddle, std::fabs(ErfaMiddle(limits.Planet, loop.MiddleJulianDay) - loop.MiddleJulianDay));
    }
    // The differences are in days until here; the limits are in hours.
    EXPECT_LT(worst * 24, limits.Hours);
    EXPECT_LT(worstMiddle * 24, limits.MiddleHours);
    // Recorded in the test report, so the accuracy reached can be read from a passing run as well.
    RecordProperty("StationHours", testing::PrintToString(worst * 24));
    RecordProperty("MiddleHours", testing::PrintToString(worstMiddle * 24));
}

INSTANTIATE_TEST_SUITE_P(Planets, StationsOfTwoCenturies,
                         testing::Values(LoopLimits{sky::Planet::Venus, 126, 1, 1},
                                         LoopLimits{sky::Planet::Mars, 94, 2, 2}),
                         [](const testing::TestParamInfo<LoopLimits>& p) {
                             return sky::PlanetName(p.param.Planet);
                         });

}  // namespace
