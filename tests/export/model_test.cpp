// The loops the export tool reports, against results found without its
// root finder: the closed form for two circular orbits in one plane, and a
// scan of the model at one-minute steps with eccentricity and inclination.
// Also: the animation step draws exactly the positions the tool computes.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Orbit.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "export/Loops.h"
#include "export/Steps.h"
#include "runtime/Program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double Degree = M_PI / 180;
constexpr double Minute = 1.0 / (24 * 60);  // in days

double Wrap180(double degrees) {
    return std::remainder(degrees, 360.0);
}

// ---- circular orbits in one plane: the closed form ----

// Earth on the unit circle at 2pi per year, planet on radius a at n; both
// start at the same angle. The longitude rate vanishes where the angle
// between them, psi = (n - 2pi) t, has cos psi = (2pi + a^2 n) / (a (2pi + n)).
struct ClosedForm {
    double a, n;
    double Synodic() const { return 2 * M_PI / std::fabs(2 * M_PI - n) * DaysPerYear; }
    double HalfStretch() const {
        return std::acos((2 * M_PI + a * a * n) / (a * (2 * M_PI + n))) / std::fabs(2 * M_PI - n) *
               DaysPerYear;
    }
    double LongitudeAt(double day) const {
        const double t = day / DaysPerYear, e = 2 * M_PI * t + M_PI / 2, p = n * t + M_PI / 2;
        const double l = std::atan2(a * std::sin(p) - std::sin(e), a * std::cos(p) - std::cos(e)) / Degree;
        return l < 0 ? l + 360 : l;
    }
};

class CircularLoops : public ::testing::TestWithParam<bool> {};

TEST_P(CircularLoops, AgreeWithTheClosedForm) {
    const bool outer = GetParam();
    const OrbitModel model = MakeOrbit(outer, false, false);
    const ClosedForm exact{model.SemiMajorAxis, model.AngularSpeed};
    const std::vector<RetrogradeStretch> found = FindRetrogradeStretches(model, outer, 0, 800);
    // Mars comes back to opposition after about 780 days, Venus to inferior
    // conjunction after about 584: the loop around day 0 and the next one.
    ASSERT_EQ(found.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const RetrogradeStretch& s = found[std::size_t(k)];
        const double middle = k * exact.Synodic(), half = exact.HalfStretch();
        EXPECT_NEAR(s.Begin.Day, middle - half, 0.01);
        EXPECT_NEAR(s.End.Day, middle + half, 0.01);
        EXPECT_NEAR(s.MiddleDay, middle, 0.01);
        EXPECT_NEAR(s.Duration, 2 * half, 0.01);
        EXPECT_NEAR(Wrap180(s.Begin.Longitude - exact.LongitudeAt(middle - half)), 0, 0.01);
        EXPECT_NEAR(Wrap180(s.End.Longitude - exact.LongitudeAt(middle + half)), 0, 0.01);
        EXPECT_NEAR(s.Arc, Wrap180(exact.LongitudeAt(middle - half) - exact.LongitudeAt(middle + half)),
                    0.01);
        EXPECT_GT(s.Arc, 0);
        EXPECT_EQ(s.Begin.Latitude, 0);
        EXPECT_EQ(s.End.Latitude, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Planets, CircularLoops, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Mars" : "Venus"); });

// ---- shaped orbits: a scan of the longitude at one-minute steps ----

struct Shape {
    const char* name;
    bool outer, eccentric, inclined;
};

void PrintTo(const Shape& shape, std::ostream* os) {
    *os << shape.name;
}

class ShapedLoops : public ::testing::TestWithParam<Shape> {};

// The minutes at which the longitude turns: from growing to shrinking
// (begin of a stretch) and back (end), between the given days.
void ScanTurns(const OrbitModel& model, double from, double to, std::vector<double>& begins,
               std::vector<double>& ends) {
    double previous = OrbitAt(model, from / DaysPerYear).Longitude;
    int lastSign = 0;
    for (double day = from + Minute; day <= to; day += Minute) {
        const double l = OrbitAt(model, day / DaysPerYear).Longitude;
        const double step = std::remainder(l - previous, 2 * M_PI);
        previous = l;
        const int sign = step < 0 ? -1 : 1;
        if (lastSign == 1 && sign == -1) begins.push_back(day - Minute / 2);
        if (lastSign == -1 && sign == 1) ends.push_back(day - Minute / 2);
        lastSign = sign;
    }
}

TEST_P(ShapedLoops, AgreeWithAMinuteScan) {
    const Shape& shape = GetParam();
    const OrbitModel model = MakeOrbit(shape.outer, shape.eccentric, shape.inclined);
    const std::vector<RetrogradeStretch> found = FindRetrogradeStretches(model, shape.outer, 0, 1200);
    std::vector<double> begins, ends;
    // Wide enough for the stretches that reach over the span's ends.
    ScanTurns(model, -150, 1350, begins, ends);
    ASSERT_FALSE(found.empty());
    std::size_t matched = 0;
    for (const RetrogradeStretch& s : found) {
        SCOPED_TRACE(s.Begin.Day);
        double nearestBegin = 1e9, nearestEnd = 1e9;
        for (double b : begins)
            if (std::fabs(b - s.Begin.Day) < std::fabs(nearestBegin - s.Begin.Day)) nearestBegin = b;
        for (double e : ends)
            if (std::fabs(e - s.End.Day) < std::fabs(nearestEnd - s.End.Day)) nearestEnd = e;
        // The scan knows the turn to half a minute.
        EXPECT_NEAR(s.Begin.Day, nearestBegin, Minute);
        EXPECT_NEAR(s.End.Day, nearestEnd, Minute);
        matched += std::fabs(s.Begin.Day - nearestBegin) < Minute;
        // The day of opposition or inferior conjunction lies inside, where the
        // planet stands opposite the Sun (outer) or in line with it (inner).
        EXPECT_GT(s.MiddleDay, s.Begin.Day);
        EXPECT_LT(s.MiddleDay, s.End.Day);
        const OrbitState m = OrbitAt(model, s.MiddleDay / DaysPerYear);
        const double sun = m.EarthAngle / Degree + 180;
        EXPECT_NEAR(Wrap180(m.Longitude / Degree - sun - (shape.outer ? 180 : 0)), 0, 1e-6);
        const OrbitState b = OrbitAt(model, s.Begin.Day / DaysPerYear);
        EXPECT_NEAR(s.Begin.Latitude, b.Latitude / Degree, 1e-9);
        EXPECT_NEAR(s.Arc, Wrap180(s.Begin.Longitude - s.End.Longitude), 1e-9);
        EXPECT_NEAR(s.Duration, s.End.Day - s.Begin.Day, 1e-9);
    }
    // Every turn the scan saw within the span belongs to a stretch found.
    std::size_t inSpan = 0;
    for (double b : begins) inSpan += b <= 1200 && b >= found.front().Begin.Day - 1;
    EXPECT_EQ(matched, inSpan);
    EXPECT_EQ(matched, found.size());
}

INSTANTIATE_TEST_SUITE_P(Models, ShapedLoops,
                         ::testing::Values(Shape{"MarsBoth", true, true, true},
                                           Shape{"VenusBoth", false, true, true},
                                           Shape{"MarsEccentric", true, true, false},
                                           Shape{"VenusInclined", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the animation step draws the model the tool computes ----

class StepPositions : public ::testing::TestWithParam<const char*> {};

TEST_P(StepPositions, AreTheModelsAtTheStepTimes) {
    std::string program = "planetenschleifen", word = GetParam();
    char* argv[] = {program.data(), word.data(), nullptr};
    runtime::SetArguments(2, argv);
    StartConsole();
    CreateConsole(320, 240);
    InitConsole("Courier", 10, 0);
    WaitHolds = false;
    SetupDone = false;
    RunSetup();
    const OrbitModel model = MakeOrbit(OuterPlanet, WithEccentricity, WithInclination);
    EXPECT_EQ(SemiMajorAxis, model.SemiMajorAxis);
    EXPECT_EQ(CentreOffset, model.CentreOffset);
    EXPECT_EQ(AngularSpeed, model.AngularSpeed);
    // Past the point where the summed time steps drift from k times the step.
    for (int k = 0; k < 400; ++k) {
        EXPECT_EQ(Time, StepTime(k)) << k;
        DrawStep();
        const OrbitState s = OrbitAt(model, StepTime(k));
        ASSERT_EQ(Longitude, s.Longitude) << k;
        ASSERT_EQ(Latitude, s.Latitude) << k;
        ASSERT_EQ(PlanetAngle, s.PlanetAngle) << k;
        ASSERT_EQ(EarthAngle, s.EarthAngle) << k;
    }
    DestroyConsole();
    runtime::SetArguments(0, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Words, StepPositions,
                         ::testing::Values("MarsgeozentrischexzNeigung", "geozentrischexzNeigung",
                                           "Marsheliozentrisch", "Berechnung"));

TEST(StepsInSpan, CountDayZeroAndEveryThirdDayUpToTheEnd) {
    EXPECT_EQ(StepsInSpan(1), 1);
    EXPECT_EQ(StepsInSpan(2), 1);
    EXPECT_EQ(StepsInSpan(3), 2);
    EXPECT_EQ(StepsInSpan(800), 267);
    EXPECT_EQ(StepsInSpan(36525), 12176);
}

}  // namespace
