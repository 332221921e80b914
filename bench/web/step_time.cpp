// One animation step with full traces (StepCount 9999) on a 1920 x 1080
// surface, geocentric outer planet with every option on: the same source
// built natively and for the browser, so that bench/web/run.sh can set the
// two against each other in one run. In the browser each step hands its
// damage to the canvas as in the program; the copy itself waits for the
// browser's next paint, which comes after the timed loop, as it comes at
// most once per display frame in the program. Prints the time per step.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "runtime/Cp1252.h"

#ifdef __EMSCRIPTEN__
#include "backends/web/Browser.h"
#endif

#include <chrono>
#include <cstdio>

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Repetitions = 300;

double FullTraceStepMs() {
    StepCount = TraceLength - 1;
    DrawStep();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Repetitions; ++i) {
        StepCount = TraceLength - 1;
        DrawStep();
    }
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / Repetitions;
}

}  // namespace

int main() {
    StartConsole();
    CreateConsole(Width, Height);
#ifdef __EMSCRIPTEN__
    web_set_canvas(Width, Height);
#endif
    InitConsole("Courier", 10, 0);
    WaitHolds = false;
    InitDefaults();
    Geocentric = WithEccentricity = WithInclination = DrawOrbit = OuterPlanet = Continuous = true;
    EclipticOnly = SingleStep = false;
    PlanetLabel = runtime::Utf8ToCp1252("Äußerer Planet, z.B. Mars");
    InitScene();
    StepDelay = 0;
    // Real steps until the tables hold a whole trace.
    while (StepCount < TraceLength - 1) DrawStep();
    // The best of three runs: the least disturbed by the machine.
    double best = FullTraceStepMs();
    for (int run = 1; run < 3; ++run) {
        const double ms = FullTraceStepMs();
        if (ms < best) best = ms;
    }
    std::printf("full-trace step: %.4f ms\n", best);
    DestroyConsole();
    return 0;
}
