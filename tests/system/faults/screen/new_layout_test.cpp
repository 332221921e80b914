// A screen of another size while a preset run goes on: the next tick lays
// the scene out as a new run on that screen would, keeping the options,
// the single-step mode and the snapshot number, and ending a pause; the
// same size again changes nothing. Runs on the platform without a window.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/KeyCodes.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "runtime/Program.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// What a run's layout is made of: the mapping and the pixel radii.
struct Layout {
    int maxX, maxY, originX, originY, earthPx, planetPx, outerPx, innerPx;
    bool operator==(const Layout& o) const {
        return maxX == o.maxX && maxY == o.maxY && originX == o.originX && originY == o.originY &&
               earthPx == o.earthPx && planetPx == o.planetPx && outerPx == o.outerPx && innerPx == o.innerPx;
    }
};

Layout Current() {
    return {MaxX(), MaxY(), ToScreenX(0), ToScreenY(0), EarthOrbitPx, PlanetOrbitPx, OuterOrbitPx, InnerOrbitPx};
}

class NewLayout : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // The program's start on a screen of the given size, up to the end of
    // the first tick (the set-up, and a step unless in single steps).
    void Start(const std::string& word, int width, int height) {
        Stop();
        args_ = {"planetenschleifen", word};
        std::vector<char*> argv;
        for (std::string& a : args_) argv.push_back(a.data());
        runtime::SetArguments(int(argv.size()), argv.data());
        StartConsole();
        CreateConsole(width, height);
        InitConsole("Courier", 10, 0);
        SetupProcedure = RunSetup;
        TickProcedure = Tick;
        LayoutProcedure = RequestNewLayout;
        SetupDone = false;
        RunTick();
        ASSERT_TRUE(SetupDone);
    }

    void Stop() {
        if (args_.empty()) return;
        DestroyConsole();
        ShutDownStep();
        ShutDownOptions();
        ShutDownConsole();
        runtime::SetArguments(0, nullptr);
        args_.clear();
    }

    // Fresh layout of a new run with this word on a screen of this size.
    Layout FreshLayout(const std::string& word, int width, int height) {
        Start(word, width, height);
        return Current();
    }

    static void Keys(std::initializer_list<int> codes) {
        for (int c : codes) {
            KeyBuffer.push_back(char(c));
            RunTick();
        }
    }

    // The command line of the running start: the test binary runs without one.
    std::vector<std::string> args_;
};

TEST_F(NewLayout, IsANewRunOnTheNewScreenWithOptionsModeAndNumberKept) {
    struct Case {
        const char* word;
        int fromW, fromH, toW, toH;
    };
    const Case cases[] = {
        {"MarsgeozentrischBerechnung", 1600, 1200, 1024, 768},
        {"MarsgeozentrischBerechnung", 1024, 768, 1600, 1200},
        {"VenusheliozentrischexzBerechnung", 800, 600, 1920, 1080},
        {"Berechnung", 1920, 1080, 768, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + " " + std::to_string(c.fromW) + "x" + std::to_string(c.fromH) +
                     " to " + std::to_string(c.toW) + "x" + std::to_string(c.toH));
        const Layout fresh = FreshLayout(c.word, c.toW, c.toH);

        Start(c.word, c.fromW, c.fromH);
        // Faster, backwards, two steps drawn on the old screen; two snapshots taken.
        Keys({console::keys::CodeRightArrow, console::keys::CodeMinus, 'x'});
        SnapshotNumber = 2;
        const bool geocentric = Geocentric, outer = OuterPlanet, eccentric = WithEccentricity;

        ScreenResized(c.toW, c.toH);
        RunTick();
        EXPECT_EQ(Current(), fresh);
        EXPECT_EQ(Time, 0.0);
        EXPECT_EQ(StepCount, 0);
        EXPECT_TRUE(FirstStep);
        EXPECT_EQ(Direction, 1.0);
        EXPECT_EQ(StepDelay, 200);
        EXPECT_TRUE(SingleStep);
        EXPECT_EQ(SnapshotNumber, 2);
        EXPECT_EQ(Geocentric, geocentric);
        EXPECT_EQ(OuterPlanet, outer);
        EXPECT_EQ(WithEccentricity, eccentric);
        // The next key draws the new run's first step.
        Keys({'x'});
        EXPECT_EQ(StepCount, 1);
    }
}

TEST_F(NewLayout, EndsAPauseAndTheRunGoesOn) {
    Start("Marsgeozentrisch", 1600, 1200);
    Keys({console::keys::CodeP});
    ASSERT_TRUE(Paused);
    ScreenResized(1024, 768);
    RunTick();
    EXPECT_FALSE(Paused);
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(MaxX(), 1023);
}

TEST_F(NewLayout, NotForTheSameSize) {
    Start("MarsgeozentrischBerechnung", 1024, 768);
    Keys({'x', 'x'});
    const double time = Time;
    ScreenResized(1024, 768);
    RunTick();
    EXPECT_EQ(Time, time);
    EXPECT_EQ(StepCount, 2);
}

}  // namespace
