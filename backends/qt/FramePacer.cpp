#include "backends/qt/FramePacer.h"

namespace backends::qt {

namespace {

constexpr double DefaultHz = 60;
// Slower than this no screen refreshes, faster no screen is worth pacing for.
constexpr double SlowestHz = 24;
constexpr double FastestHz = 480;

}  // namespace

FramePacer::FramePacer(double refreshHz) {
    SetRefreshRate(refreshHz);
}

void FramePacer::SetRefreshRate(double refreshHz) {
    // Written so that NaN fails the test too.
    const double hz = refreshHz >= SlowestHz && refreshHz <= FastestHz ? refreshHz : DefaultHz;
    interval_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

FramePacer::Clock::duration FramePacer::Until(Clock::time_point now) const {
    return Due(now) ? Clock::duration::zero() : next_ - now;
}

}  // namespace backends::qt
