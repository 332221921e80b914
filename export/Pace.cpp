#include "export/Pace.h"

#include "demo/Options.h"

#include <algorithm>
#include <cstdint>

namespace {

// Days per step, as the day counter moves.
constexpr int StepDays = int(DefaultTimeStep * DaysPerYear + 0.5);

// Hundredths of a second that `every` steps take at one day a second.
std::int64_t FrameAtOneDayPerSecond(int every) {
    return std::int64_t(100) * StepDays * every;
}

}  // namespace

int FastestDaysPerSecond(int every) {
    return int(FrameAtOneDayPerSecond(every) / MinFrameDelay);
}

int SlowestDaysPerSecond(int every) {
    return int((FrameAtOneDayPerSecond(every) + MaxFrameDelay - 1) / MaxFrameDelay);
}

std::vector<int> FrameDelays(int frames, int every, int daysPerSecond) {
    const std::int64_t length = FrameAtOneDayPerSecond(every);
    // Start of frame k in hundredths, rounded half up, in whole numbers.
    auto start = [&](std::int64_t k) {
        return (2 * k * length + daysPerSecond) / (2 * std::int64_t(daysPerSecond));
    };
    std::vector<int> delays;
    for (int k = 0; k < frames; ++k) delays.push_back(int(start(k + 1) - start(k)));
    if (!delays.empty()) delays.back() = std::max(delays.back(), LastFrameDelay);
    return delays;
}
