// The angle of a point, the rotation of a pair and spherical coordinates.
#include "geometry/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Checks three functions at their special points with tables, and two of them also on random
// points from fixed seeds, so a failure can be repeated. The angle conventions differ: AngleOf
// answers in (-Pi, Pi], while the longitude from ToSpherical lies in [0, 2 Pi). RotatePair and
// ToSpherical return their results through reference arguments.
constexpr double Pi = M_PI;

TEST(AngleOf, TableOfPoints) {
    struct Case {
        double y, x, angle;
    };
    // The signed zeros matter because std::atan2 would give -Pi for (-0.0, -1), where Pi is wanted
    // here. For 1e300 and 1e-300 a plain y / x overflows to infinity, yet the angle must still be
    // Pi / 2.
    const Case cases[] = {
        {0, 0, 0},
        {-0.0, -0.0, 0},
        {0, -5, Pi},
        {-0.0, -1, Pi},
        {0, 1, 0},
        {-0.0, 1, 0},
        {2, 0, Pi / 2},
        {-2, 0, -Pi / 2},
        {2, -0.0, Pi / 2},
        {1, 1, Pi / 4},
        {-1, -1, -3 * Pi / 4},
        {1, -1, 3 * Pi / 4},
        {-1, 1, -Pi / 4},
        {1e-300, -1, Pi},
        {1e300, 1e-300, Pi / 2},
        {3, 4, std::atan(0.75)},
    };
    for (const Case& c : cases) {
        const double a = AngleOf(c.y, c.x);
        EXPECT_NEAR(a, c.angle, 1e-15) << "AngleOf(" << c.y << ", " << c.x << ")";
        EXPECT_GT(a, -Pi);
        EXPECT_LE(a, Pi);
    }
    // The half-open range: the negative x axis is +pi exactly, never -pi.
    EXPECT_EQ(AngleOf(0, -5), Pi);
    EXPECT_EQ(AngleOf(-0.0, -1), Pi);
}

TEST(AngleOf, AgreesWithTheTwoArgumentArctangent) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> coord(-10, 10);
    for (int i = 0; i < 2000; ++i) {
        const double y = coord(rng), x = coord(rng);
        // The tolerance is about 1.3e-15, less than three steps between neighbouring doubles near
        // Pi.
        EXPECT_NEAR(AngleOf(y, x), std::atan2(y, x), 4e-16 * Pi) << y << ", " << x;
    }
}

TEST(RotatePair, TurnsCounterClockwiseFromTheFirstAxisTowardsTheSecond) {
    struct Case {
        double a, b, sine, cosine, na, nb;
    };
    const double s30 = 0.5, c30 = std::sqrt(3.0) / 2;
    // The turn is a' = a cos - b sin, b' = a sin + b cos. The last row, (0, 2) with sine -0.5,
    // gives a' = 0 + 1 = 1 and b' = 2 c30.
    const Case cases[] = {
        {3, -4, 0, 1, 3, -4},                                       // no turn
        {1, 0, 1, 0, 0, 1},                                         // a quarter turn
        {0, 1, 1, 0, -1, 0},        {2, 5, 0, -1, -2, -5},          // half a turn
        {1, 0, s30, c30, c30, s30}, {0, 2, -s30, c30, 1, 2 * c30},  // turning back
    };
    for (const Case& c : cases) {
        // RotatePair overwrites its arguments, so copies keep the inputs for the message.
        double a = c.a, b = c.b;
        RotatePair(a, b, c.sine, c.cosine);
        EXPECT_NEAR(a, c.na, 1e-15) << c.a << ", " << c.b;
        EXPECT_NEAR(b, c.nb, 1e-15) << c.a << ", " << c.b;
    }
}

TEST(ToSpherical, TableOfPoints) {
    struct Case {
        double x, y, z, distance, longitude, latitude;
    };
    // At the origin and on the z axis the undefined angles are expected as 0. For (3, 4, 12) the
    // length in the xy plane is 5, hence distance 13 and a latitude with tangent 12 / 5.
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {0, 0, 1, 1, 0, Pi / 2},
        {0, 0, -1, 1, 0, -Pi / 2},
        {1, -1, 0, std::sqrt(2.0), 7 * Pi / 4, 0},
        {-1, 0, 0, 1, Pi, 0},
        {-1, -0.0, 0, 1, Pi, 0},
        {1, 0, 0, 1, 0, 0},
        {0, -2, 0, 2, 3 * Pi / 2, 0},
        {3, 4, 12, 13, std::atan2(4.0, 3.0), std::atan2(12.0, 5.0)},
        {1, 1, -std::sqrt(2.0), 2, Pi / 4, -Pi / 4},
    };
    for (const Case& c : cases) {
        // No row expects -1, so an output left unwritten shows up.
        double d = -1, lon = -1, lat = -1;
        ToSpherical(d, lon, lat, c.x, c.y, c.z);
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ", " << c.z << ")");
        EXPECT_NEAR(d, c.distance, 1e-15);
        EXPECT_NEAR(lon, c.longitude, 1e-15);
        EXPECT_NEAR(lat, c.latitude, 1e-15);
    }
}

TEST(ToSpherical, ResultsLieInTheirRangesAndGiveThePointBack) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> coord(-5, 5);
    for (int i = 0; i < 2000; ++i) {
        const double x = coord(rng), y = coord(rng), z = coord(rng);
        double d, lon, lat;
        ToSpherical(d, lon, lat, x, y, z);
        ASSERT_GE(lon, 0);
        // Strictly below a full turn: a tiny negative angle must not be rounded up to 2 Pi.
        ASSERT_LT(lon, 2 * Pi);
        ASSERT_GE(lat, -Pi / 2);
        ASSERT_LE(lat, Pi / 2);
        // Converting back to x, y and z also catches a wrong quadrant, which the range checks
        // alone would let through.
        EXPECT_NEAR(d * std::cos(lat) * std::cos(lon), x, 1e-12);
        EXPECT_NEAR(d * std::cos(lat) * std::sin(lon), y, 1e-12);
        EXPECT_NEAR(d * std::sin(lat), z, 1e-12);
    }
}

}  // namespace
