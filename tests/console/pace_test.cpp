// The steps' pace: a step's wait counts from its tick's beginning, makes up
// for a step that ran long by a bounded amount, and forgets the chain across
// a pause or a question. The clock is handed in; one test drives the real
// tick and wait through a backend that records its holds.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/StepPace.h"
#include "console/TextLines.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

namespace pace = console::pace;
using std::chrono::microseconds;
using std::chrono::milliseconds;

const pace::Clock::time_point T0{std::chrono::hours(1)};

pace::Clock::time_point At(double ms) {
    return T0 + std::chrono::duration_cast<pace::Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double Ms(pace::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One tick: begins at `begin`, waits `delay` ms at `waitAt`; the hold left.
double Tick(double begin, double waitAt, int delay) {
    pace::TickBegins(At(begin));
    const double left = Ms(pace::HoldLeft(delay, At(waitAt)));
    pace::TickEnds();
    return left;
}

// Breaks any chain the tests before left: a tick without a wait.
void Fresh(double at) {
    pace::TickBegins(At(at));
    pace::TickEnds();
}

TEST(Pace, AStepWaitsTheDelayFromItsTicksBeginning) {
    struct Case {
        int delay;
        double work, left;
    };
    const Case cases[] = {
        {1, 0.0, 1.0}, {1, 0.4, 0.6}, {1, 1.0, 0.0}, {1, 2.5, 0.0}, {200, 0.7, 199.3}, {200, 250, 0},
    };
    double t = 0;
    for (const Case& c : cases) {
        Fresh(t);
        t += 1000;
        EXPECT_NEAR(Tick(t, t + c.work, c.delay), c.left, 1e-6) << c.delay << " ms after " << c.work << " ms of work";
        t += 1000;
    }
}

TEST(Pace, OutsideATickTheWaitCountsFromItsCall) {
    Fresh(0);
    EXPECT_NEAR(Ms(pace::HoldLeft(20, At(5))), 20.0, 1e-6);
}

// A frame sent to a large screen makes one step 1.8 ms long; the following
// steps of 0.4 ms each wait less until the pace is back.
TEST(Pace, AStepThatRanLongIsMadeUpByTheNextWaits) {
    Fresh(-10);
    EXPECT_NEAR(Tick(0, 1.8, 1), 0.0, 1e-6);           // due at 1.0, ran to 1.8
    EXPECT_NEAR(Tick(1.8, 2.2, 1), 0.0, 1e-6);         // due at 2.0: already past
    EXPECT_NEAR(Tick(2.2, 2.6, 1), 0.4, 1e-6);         // due at 3.0
    EXPECT_NEAR(Tick(3.0, 3.4, 1), 0.6, 1e-6);         // back to one step per millisecond
}

// A snapshot of 300 ms is not caught up: the chain gives up all but
// MostMadeUp of it.
TEST(Pace, NoMoreThanMostMadeUpIsMadeUp) {
    const double most = Ms(pace::MostMadeUp);
    Fresh(-10);
    EXPECT_NEAR(Tick(0, 300, 200), 0.0, 1e-6);
    EXPECT_NEAR(Tick(300, 301, 200), 200 - 1 - most, 1e-6);
}

// A tick without a wait (paused, waiting for a key) or a question answered
// ends the chain: the next step waits its whole delay.
TEST(Pace, APauseOrAQuestionEndsTheChain) {
    Fresh(-10);
    Tick(0, 3, 1);
    Fresh(3);
    EXPECT_NEAR(Tick(4, 4.5, 1), 0.5, 1e-6) << "after a tick without a step";

    Tick(10, 13, 1);
    pace::TickBegins(At(14));
    pace::CountAnew(At(5000));  // the set-up's questions, answered after 5 s
    EXPECT_NEAR(Ms(pace::HoldLeft(200, At(5000.5))), 199.5, 1e-6) << "the user's time is not the step's";
    pace::TickEnds();
}

// Through the console: a tick that works 3 ms and then waits 10 ms holds
// for what is left of the 10, never more.
std::vector<microseconds> Holds;

TEST(Pace, TheTicksWaitHoldsForWhatIsLeft) {
    // The console keeps the record it is given, not a copy.
    const console::Backend& before = console::InstalledBackend();
    static console::Backend recording;
    recording = before;
    recording.holdFor = [](microseconds span) { Holds.push_back(span); };
    console::InstallBackend(recording);
    Holds.clear();
    pace::TickBegins(pace::Clock::now());  // no chain from the tests before
    pace::TickEnds();
    TickProcedure = [] {
        std::this_thread::sleep_for(milliseconds(3));
        Wait(10);
    };
    RunTick();
    TickProcedure = DoNothing;
    console::InstallBackend(before);
    ASSERT_EQ(Holds.size(), 1u);
    EXPECT_LE(Holds[0], microseconds(7000)) << "counted from the tick's beginning";
    EXPECT_GT(Holds[0], microseconds(0));
}

}  // namespace
