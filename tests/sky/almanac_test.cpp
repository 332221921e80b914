// The real sky against published figures: the stationary points of the
// next loops as an IAU-standard ephemeris dates them, and worked positions
// of Meeus's "Astronomical Algorithms" (2nd ed.), computed there from the
// full VSOP87.
#include "sky/Calendar.h"
#include "sky/Ephemeris.h"
#include "sky/Loops.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Ut(int year, int month, int day, double hours) {
    return sky::JulianDay({year, month, day}, hours);
}

struct PublishedLoop {
    sky::Planet Planet;
    double Retrograde, Direct;  // Julian days, UT
};

void PrintTo(const PublishedLoop& loop, std::ostream* os) {
    *os << sky::PlanetName(loop.Planet) << " " << sky::GermanDateHour(loop.Retrograde) << " - "
        << sky::GermanDateHour(loop.Direct);
}

class PublishedStations : public testing::TestWithParam<PublishedLoop> {};

TEST_P(PublishedStations, AreFoundWithinHalfADay) {
    const PublishedLoop published = GetParam();
    const std::vector<sky::Loop> loops =
        sky::LoopsBetween(published.Planet, published.Retrograde - 5, published.Direct + 5);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_NEAR(loops[0].Begin.JulianDay, published.Retrograde, 0.5)
        << sky::GermanDateHour(loops[0].Begin.JulianDay);
    EXPECT_NEAR(loops[0].End.JulianDay, published.Direct, 0.5) << sky::GermanDateHour(loops[0].End.JulianDay);
    EXPECT_NEAR(loops[0].Duration, published.Direct - published.Retrograde, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, PublishedStations,
    testing::Values(PublishedLoop{sky::Planet::Mars, Ut(2027, 1, 10, 13), Ut(2027, 4, 1, 14)},
                    PublishedLoop{sky::Planet::Mars, Ut(2024, 12, 6, 23), Ut(2025, 2, 24, 2)},
                    PublishedLoop{sky::Planet::Venus, Ut(2026, 10, 3, 7), Ut(2026, 11, 14, 0)},
                    PublishedLoop{sky::Planet::Venus, Ut(2025, 3, 2, 1), Ut(2025, 4, 13, 1)}),
    [](const testing::TestParamInfo<PublishedLoop>& p) {
        return sky::PlanetName(p.param.Planet) + std::to_string(sky::DateAt(p.param.Retrograde).Year);
    });

TEST(PublishedOpposition, MarsIsOppositeTheSunOnTheNineteenthOfFebruary2027) {
    const std::vector<sky::Loop> loops = sky::LoopsFrom(sky::Planet::Mars, Ut(2026, 6, 1, 0), 1);
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(sky::GermanDate(loops[0].MiddleJulianDay), "19.02.2027");
    EXPECT_EQ(sky::GermanDateHour(loops[0].Begin.JulianDay), "10.01.2027 13 Uhr");
    // Mars runs some 19 to 20 degrees backwards in Leo in that loop.
    EXPECT_NEAR(loops[0].Arc, 19.5, 0.5);
}

// "The next two loops" from a day inside one: that loop counts, and the
// following one of the same planet comes a synodic period later.
TEST(NextLoops, IncludeTheOneRunningAndFollowAfterASynodicPeriod) {
    const double insideVenusLoop = Ut(2025, 3, 20, 0);
    const std::vector<sky::Loop> loops = sky::LoopsFrom(sky::Planet::Venus, insideVenusLoop, 2);
    ASSERT_EQ(loops.size(), 2u);
    EXPECT_LT(loops[0].Begin.JulianDay, insideVenusLoop);
    EXPECT_GT(loops[0].End.JulianDay, insideVenusLoop);
    EXPECT_NEAR(loops[1].MiddleJulianDay - loops[0].MiddleJulianDay, 583.9, 5);
    EXPECT_TRUE(sky::LoopsFrom(sky::Planet::Mars, insideVenusLoop, 0).empty());
}

TEST(LoopsBetween, AnEmptySpanBetweenLoopsHasNone) {
    // Mars turned direct on 24.02.2025 and turns retrograde again in January 2027.
    EXPECT_TRUE(sky::LoopsBetween(sky::Planet::Mars, Ut(2025, 6, 1, 0), Ut(2026, 6, 1, 0)).empty());
    EXPECT_EQ(sky::LoopsBetween(sky::Planet::Mars, Ut(2025, 6, 1, 0), Ut(2027, 1, 11, 0)).size(), 1u);
}

// Meeus, example 33.a: Venus on 1992 December 20 at 0h TD, apparent
// λ = 313.08151°, β = -2.08487°, distance 0.910947 AU.
TEST(PublishedPositions, VenusOfMeeusExample33a) {
    const sky::SkyPosition venus = sky::PlanetAtTt(sky::Planet::Venus, 2448976.5);
    EXPECT_NEAR(venus.Longitude, 313.08151, 1.5 / 60);
    EXPECT_NEAR(venus.Latitude, -2.08487, 0.5 / 60);
    EXPECT_NEAR(venus.Distance, 0.910947, 3e-4);
}

// Meeus, example 25.b: the Sun on 1992 October 13 at 0h TD, apparent
// λ = 199°54'21.818".
TEST(PublishedPositions, SunOfMeeusExample25b) {
    const sky::SkyPosition any = sky::PlanetAtTt(sky::Planet::Mars, 2448908.5);
    EXPECT_NEAR(any.SunLongitude, 199 + 54 / 60.0 + 21.818 / 3600, 0.5 / 60);
}

// Elongation, distance and the Sun agree among themselves: at opposition
// Mars stands 180 degrees from the Sun, at inferior conjunction Venus near 0,
// and both are then at their nearest.
TEST(Geometry, OppositionAndConjunctionAreTheNearestPoints) {
    for (sky::Planet planet : {sky::Planet::Mars, sky::Planet::Venus}) {
        const sky::Loop loop = sky::LoopsFrom(planet, Ut(2025, 6, 1, 0), 1).at(0);
        const sky::SkyPosition middle = sky::PlanetAt(planet, loop.MiddleJulianDay);
        EXPECT_NEAR(middle.Elongation, planet == sky::Planet::Mars ? 180 : 0, 10);
        for (double days : {-30.0, 30.0})
            EXPECT_GT(sky::PlanetAt(planet, loop.MiddleJulianDay + days).Distance, middle.Distance);
        EXPECT_LT(sky::LongitudeRate(planet, loop.MiddleJulianDay), 0);
    }
}

}  // namespace
