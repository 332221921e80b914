// Paces frames to what a screen can show. At the fastest speed the steps
// come many times faster than any screen refreshes, and sending each one
// to the window system costs that system more than drawing it cost us.
// A frame asked for within one refresh of the last one waits: its damage
// stays on the surface and goes with the next frame that is due.
#pragma once

#include <chrono>

namespace backends::qt {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // The screen's refresh rate in Hz; a rate the window system does not
    // know (0) or that is out of all reason counts as 60.
    explicit FramePacer(double refreshHz = 60);
    void SetRefreshRate(double refreshHz);
    Clock::duration Interval() const { return interval_; }

    // Whether a frame asked for at `now` goes out now.
    bool Due(Clock::time_point now) const { return now >= next_; }
    // Whether a frame waiting now would be due before `now + hold` ends;
    // call before the program holds without handling events.
    bool DueWithin(Clock::time_point now, Clock::duration hold) const { return now + hold >= next_; }
    // How long from `now` until the next frame is due (zero if it is due).
    Clock::duration Until(Clock::time_point now) const;
    // Call when a frame went out at `now`.
    void Sent(Clock::time_point now) { next_ = now + interval_; }

private:
    Clock::duration interval_;
    Clock::time_point next_{};
};

}  // namespace backends::qt
