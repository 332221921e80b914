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

namespace {

constexpr int Width = 1920, Height = 1080;
constexpr int Repetitions = 300;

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
    for (int count : CycleCounts) {
        // The best of three runs: the least disturbed by the machine.
        double best = StepMs(count);
        for (int run = 1; run < 3; ++run) {
            const double ms = StepMs(count);
            if (ms < best) best = ms;
        }
        std::printf("step at %d: %.4f ms\n", count, best);
    }
    DestroyConsole();
    return 0;
}
