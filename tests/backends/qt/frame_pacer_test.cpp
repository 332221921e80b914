// The pacer decides which frames go to the window system: one that went out
// too early costs the X server a copy nobody sees, one held back wrongly
// stays off the screen.
#include "backends/qt/FramePacer.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using backends::qt::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

Clock::time_point At(double ms) {
    return Clock::time_point{} + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, IntervalFollowsTheRefreshRateWithinReason) {
    struct Case {
        double hz, ms;
    } cases[] = {
        {60, 1000.0 / 60}, {144, 1000.0 / 144}, {24, 1000.0 / 24}, {480, 1000.0 / 480},
        // Unknown or absurd rates count as 60 Hz.
        {0, 1000.0 / 60}, {-60, 1000.0 / 60}, {23.9, 1000.0 / 60}, {1e6, 1000.0 / 60},
        {std::numeric_limits<double>::quiet_NaN(), 1000.0 / 60},
        {std::numeric_limits<double>::infinity(), 1000.0 / 60},
    };
    for (const Case& c : cases) EXPECT_NEAR(Ms(FramePacer(c.hz).Interval()), c.ms, 1e-6) << c.hz << " Hz";
}

TEST(FramePacer, TheFirstFrameGoesAtOnceAndTheNextAfterOneRefresh) {
    FramePacer pacer(50);  // 20 ms
    ASSERT_TRUE(pacer.Due(At(1000)));
    pacer.Sent(At(1000));
    EXPECT_FALSE(pacer.Due(At(1000)));
    EXPECT_FALSE(pacer.Due(At(1019.9)));
    EXPECT_TRUE(pacer.Due(At(1020)));
    EXPECT_NEAR(Ms(pacer.Until(At(1005))), 15, 1e-6);
    EXPECT_EQ(pacer.Until(At(1020)), Clock::duration::zero());
    EXPECT_EQ(pacer.Until(At(5000)), Clock::duration::zero());
}

// Before a hold without events: a frame falling due during the hold must go
// before it, one that would still wait after the hold may wait.
TEST(FramePacer, AHoldSendsWhatFallsDueWithinIt) {
    FramePacer pacer(50);
    pacer.Sent(At(0));
    struct Case {
        double now, hold;
        bool due;
    } cases[] = {
        {5, 1, false}, {5, 14, false}, {5, 15, true}, {5, 200, true}, {19, 1, true}, {25, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pacer.DueWithin(At(c.now), std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double, std::milli>(c.hold))),
                  c.due)
            << "at " << c.now << " ms, holding " << c.hold << " ms";
}

// A new rate applies from the next frame on.
TEST(FramePacer, ANewRateTakesEffectWithTheNextFrame) {
    FramePacer pacer(50);
    pacer.Sent(At(0));
    pacer.SetRefreshRate(100);
    EXPECT_FALSE(pacer.Due(At(15)));
    EXPECT_TRUE(pacer.Due(At(20)));
    pacer.Sent(At(20));
    EXPECT_TRUE(pacer.Due(At(30)));
}

}  // namespace
