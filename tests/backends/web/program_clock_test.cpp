// The program's clock in the browser against a simulated browser whose
// timeouts come late as real ones do: the program keeps the desktop's pace
// (work plus waits), gives the browser its turns, makes up neither a long
// tick nor a long stall, and sleeps instead of spinning.
#include "backends/web/ProgramClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

using namespace backends::web;

// The simulated browser: real time, a clock that may read in whole
// milliseconds (as WebKit's does), and turns as page.js's yieldUntil takes
// them: a timeout of the rounded wait when half a millisecond or more is
// left, late by what Late gives, or else a turn of a message.
double Now = 0;
bool WholeMilliseconds = false;
std::function<double(int)> Late;
int Turns = 0, Sleeps = 0;
// The longest real stretch without a turn, and when the last one ended.
double LongestWithoutTurn = 0, LastTurnEnd = 0;
constexpr double MessageTurn = 0.02;

double Read() {
    return WholeMilliseconds ? std::floor(Now) : Now;
}

void Turn(double until) {
    LongestWithoutTurn = std::max(LongestWithoutTurn, Now - LastTurnEnd);
    const double left = until - Read();
    if (left >= 0.5) {
        Now += std::round(left) + Late(Sleeps++) + MessageTurn;
    } else {
        Now += MessageTurn;
    }
    ++Turns;
    LastTurnEnd = Now;
}

struct Simulation : ::testing::Test {
    ProgramClock clock;
    void SetUp() override {
        Now = LastTurnEnd = LongestWithoutTurn = 0;
        Turns = Sleeps = 0;
        WholeMilliseconds = false;
        Late = [](int) { return 0.0; };
    }
    // One tick as Window.cpp runs it: work, a hold, the tick timer.
    void Tick(double work, int hold) {
        const double tickStart = ProgramTime(clock, Read());
        Now += work;
        if (hold > 0) WaitUntil(clock, ProgramTime(clock, Read()) + hold, Read, Turn);
        WaitUntil(clock, tickStart + 1.0, Read, Turn);
    }
};

struct Lateness {
    const char* name;
    bool wholeMilliseconds;
    std::function<double(int)> late;
};

// Scattered over [0, 1): a timeout's lateness in no step with the clock.
double Scattered(int i) {
    return std::fmod(double(i) * 0.6180339887, 1.0);
}

// At the fastest speed (0.6 ms of work, a hold of 1 ms), 20000 ticks take
// what they take on the desktop, 1.6 ms each, however the timeouts come
// late. A clock of whole milliseconds measures each tick's work as 0 or 1
// ms, which averages out only to within a few percent (1.5 % here).
TEST_F(Simulation, KeepsTheDesktopsPaceWhateverTheTimeoutsCome) {
    const Lateness cases[] = {
        {"always a tenth late", false, [](int) { return 0.1; }},
        {"a tenth, every 40th 6 ms", false, [](int i) { return i % 40 == 39 ? 6.0 : 0.1; }},
        {"up to 3 ms, scattered", false, [](int i) { return 3 * Scattered(i); }},
        {"a whole-millisecond clock, up to 2 ms", true, [](int i) { return 2 * Scattered(i); }},
    };
    constexpr int Ticks = 20000;
    for (const Lateness& c : cases) {
        SetUp();
        clock = ProgramClock{};
        WholeMilliseconds = c.wholeMilliseconds;
        Late = c.late;
        for (int i = 0; i < Ticks; ++i) Tick(0.6, 1);
        EXPECT_NEAR(Now, Ticks * 1.6, c.wholeMilliseconds ? Ticks * 1.6 * 0.03 : MaxLag + 2.0) << c.name;
        // It slept, rather than spinning through turns, for most of the holds.
        EXPECT_LT(Turns, Ticks * 11 / 10) << c.name;
        EXPECT_LE(LongestWithoutTurn, TurnEvery + 1.6) << c.name;
    }
}

// A hidden tab (one turn 10 s long): the program catches up no more than
// MaxLag, and gives the browser its turns meanwhile.
TEST_F(Simulation, MakesUpAStallOnlyUpToTheLimit) {
    Late = [](int i) { return i == 100 ? 10000.0 : 0.0; };
    for (int i = 0; i < 1000; ++i) Tick(0.6, 1);
    EXPECT_NEAR(Now, 1000 * 1.6 + 10000.0 - MaxLag, 2.0);
    EXPECT_LE(LongestWithoutTurn, TurnEvery + 1.6);
}

// A tick that runs long (a question, a slow step) is not made up by the
// ticks after it: they keep the desktop timer's 1 ms apart, give or take
// the half millisecond a timeout is rounded by.
TEST_F(Simulation, MakesNothingUpAfterALongTick) {
    Tick(0.2, 0);
    Tick(8.0, 0);
    const double start = Now;
    for (int i = 0; i < 10; ++i) Tick(0.2, 0);
    EXPECT_GE(Now - start, 10.0 - 0.5);
}

// Slow steps (200 ms holds) keep their length on average although every
// timeout comes 3 ms late.
TEST_F(Simulation, KeepsLongHoldsTheirLength) {
    Late = [](int) { return 3.0; };
    for (int i = 0; i < 100; ++i) Tick(0.6, 200);
    EXPECT_NEAR(Now, 100 * 200.6, MaxLag);
}

}  // namespace
