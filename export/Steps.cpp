#include "export/Steps.h"

#include "demo/Options.h"

#include <vector>

namespace {

// The animation adds the time step once per step; the sum drifts from
// k times the step in the last bits, and the table follows the animation.
std::vector<double> Times{0.0};

}  // namespace

int StepsInSpan(int lastDay) {
    // Whole steps of three days: day 3k lies in the span while 3k <= lastDay.
    return int(lastDay / (DefaultTimeStep * DaysPerYear) + 1e-9) + 1;
}

double StepTime(int k) {
    while (int(Times.size()) <= k) Times.push_back(Times.back() + 1.0 * DefaultTimeStep);
    return Times[std::size_t(k)];
}
