#include "runtime/Signals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <thread>

namespace runtime {

namespace {

constexpr int EndSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};

volatile std::sig_atomic_t SignalCame = 0;
// The self-pipe: the handler writes a byte, the event loop sees it readable.
int PipeEnds[2] = {-1, -1};

// Only async-signal-safe calls; errno belongs to the code interrupted.
void OnEndSignal(int) {
    const int saved = errno;
    SignalCame = 1;
    const char byte = 1;
    // Non-blocking: a full pipe already wakes the loop.
    [[maybe_unused]] ssize_t ignored = write(PipeEnds[1], &byte, 1);
    errno = saved;
}

}  // namespace

void CatchEndSignals() {
    if (PipeEnds[0] < 0 && pipe2(PipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) PipeEnds[0] = PipeEnds[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : EndSignals) sigaddset(&action.sa_mask, signal);
    // Interrupted system calls go on, so that no read or write elsewhere has
    // to expect EINTR because of these.
    action.sa_flags = SA_RESTART;
    for (int signal : EndSignals) sigaction(signal, &action, nullptr);
}

bool EndSignalCame() {
    return SignalCame != 0;
}

int EndSignalDescriptor() {
    return PipeEnds[0];
}

void DrainEndSignals() {
    char bytes[64];
    while (PipeEnds[0] >= 0 && read(PipeEnds[0], bytes, sizeof bytes) > 0) {
    }
}

void SleepUnlessEndSignal(std::chrono::microseconds span) {
    using Clock = std::chrono::steady_clock;
    if (PipeEnds[0] < 0) {
        std::this_thread::sleep_for(span);
        return;
    }
    // A monotonic deadline, so that neither a signal nor a clock change
    // stretches the sleep.
    const Clock::time_point deadline = Clock::now() + span;
    while (!EndSignalCame()) {
        const Clock::duration left = deadline - Clock::now();
        if (left <= Clock::duration::zero()) return;
        // The watch counts in whole milliseconds; the last fraction is slept.
        const auto whole = std::chrono::floor<std::chrono::milliseconds>(left);
        if (whole.count() == 0) {
            std::this_thread::sleep_for(left);
            continue;
        }
        pollfd watched{PipeEnds[0], POLLIN, 0};
        poll(&watched, 1, static_cast<int>(whole.count()));
    }
}

}  // namespace runtime
