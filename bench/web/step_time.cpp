// One animation step of a lesson's run (geocentric outer planet, every
// option on) at the trace lengths of CycleCounts on a 1920 x 1080 surface:
// the same source built natively and for the browser, so that
// bench/web/run.sh can set the two against each other in one run. In the
// browser each step hands its damage to the canvas as in the program; the
// copy itself waits for the browser's next paint, which comes after the
// timed loop, as it comes at most once per display frame in the program.
// Prints the time per step at each count.
#include "StepCycle.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"

#ifdef __EMSCRIPTEN__
#include "backends/web/Browser.h"
#endif

#include <chrono>
#include <cstdio>
#include <iterator>

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Repetitions = 200;

double StepMs(int count) {
    DrawStepAgain(count);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Repetitions; ++i) DrawStepAgain(count);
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
    RunWholeTrace();
    // The best of five rounds through all the counts: the least disturbed
    // by the machine, and each count timed early and late in the run, while
    // the browser may still be compiling the code anew.
    constexpr int Counts = int(std::size(CycleCounts));
    double best[Counts];
    for (int round = 0; round < 5; ++round)
        for (int i = 0; i < Counts; ++i) {
            const double ms = StepMs(CycleCounts[i]);
            if (round == 0 || ms < best[i]) best[i] = ms;
        }
    for (int i = 0; i < Counts; ++i) std::printf("step at %d: %.4f ms\n", CycleCounts[i], best[i]);
    DestroyConsole();
    return 0;
}
