// Long headless runs: every combination of view, planet and orbit shape for
// a whole lesson's worth of steps, through many trace restarts, with time
// running back and forth. Nothing may fault and the memory must stay flat.
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "support/StartRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool MemoryMeasurable = false;  // the sanitizer's quarantine holds freed memory
#else
constexpr bool MemoryMeasurable = true;
#endif

// The second field of statm is the resident size in pages, so the page size turns it into bytes.
// Both a failed open and a failed parse give a negative result, which the caller's test for a
// positive baseline rejects.
long ResidentBytes() {
    long pages = 0, resident = 0;
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) return -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident * sysconf(_SC_PAGESIZE);
}

// The variable shortens or lengthens the run; atoi turns text that is not a number into 0, and
// then the loop draws nothing.
int StepsToRun() {
    const char* s = std::getenv("PLANETEN_SOAK_STEPS");
    return s != nullptr ? std::atoi(s) : 200000;
}

struct Combination {
    bool geocentric;
    bool outer;
    bool shaped;  // eccentricity and inclination
};

// Gives names such as GeoOuterShaped, letters only, because gtest accepts just alphanumeric test
// name suffixes.
std::string Describe(const Combination& c) {
    return std::string(c.geocentric ? "Geo" : "Helio") + (c.outer ? "Outer" : "Inner") +
           (c.shaped ? "Shaped" : "Circular");
}

std::string Name(const ::testing::TestParamInfo<Combination>& info) {
    return Describe(info.param);
}

// How a test's name shows its parameter.
void PrintTo(const Combination& c, std::ostream* os) {
    *os << Describe(c);
}

class Soak : public ::testing::TestWithParam<Combination> {};

TEST_P(Soak, RunsALessonWithoutFaultOrGrowth) {
    const Combination c = GetParam();
    SingleStep = false;
    // The one shaped flag fills both the eccentricity and the inclination.
    StartRun({c.geocentric, c.outer, c.shaped, c.shaped, true, false, true});
    WaitHolds = false;

    const int steps = StepsToRun();
    long residentAfterWarmUp = -1;
    int restarts = 0;
    for (int i = 0; i < steps; ++i) {
        if (StepCount == TraceLength) {
            StepCount = 0;  // as the tick procedure does
            ++restarts;
        }
        // Time runs out for 3000 steps and back for the next 3000, while StepCount keeps counting
        // up either way.
        if (i > 0 && i % 3000 == 0) Direction = -Direction;
        DrawStep();
        ASSERT_GE(StepCount, 1);
        ASSERT_LE(StepCount, TraceLength);
        // A NaN longitude fails here too, since both comparisons are then false.
        ASSERT_TRUE(Longitude >= 0 && Longitude < 2 * M_PI) << "step " << i;
        ASSERT_GE(StripX, 0);
        ASSERT_LE(StripX, MaxX());
        // By now the traces have been filled once and restarted. A run of 10000 steps or fewer
        // leaves the baseline at -1, which skips the memory check.
        if (i == 10000) residentAfterWarmUp = ResidentBytes();
    }
    WaitHolds = true;
    EXPECT_TRUE(std::isfinite(Time));
    // With 10000 steps to a trace, the resets come at i = 10000, 20000, up to 190000, which makes
    // 19.
    if (steps >= 200000) {
        EXPECT_GE(restarts, 19);
    }
    if (MemoryMeasurable && residentAfterWarmUp > 0) {
        const long growth = ResidentBytes() - residentAfterWarmUp;
        RecordProperty("resident_growth_bytes", std::to_string(growth));
        std::printf("resident memory growth after 10000 steps: %ld bytes\n", growth);
        // One mebibyte, 1048576 bytes, is the growth allowed over the rest of the run.
        EXPECT_LE(growth, 1L << 20);
    }
}

INSTANTIATE_TEST_SUITE_P(AllCombinations, Soak,
                         ::testing::Values(Combination{true, true, true}, Combination{true, true, false},
                                           Combination{true, false, true}, Combination{true, false, false},
                                           Combination{false, true, true}, Combination{false, true, false},
                                           Combination{false, false, true}, Combination{false, false, false}),
                         Name);

}  // namespace
