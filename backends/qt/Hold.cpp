/*
 * Waits by turning the event loop until a one-shot timer descriptor becomes readable or the
 * program's end is asked for. Without a descriptor it sleeps instead, and no events are handled.
 */
#include "backends/qt/Hold.h"

#include "console/ProgramEnd.h"
#include "runtime/Signals.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <ctime>

namespace backends::qt {

void HoldHandlingEvents(std::chrono::microseconds span) {
    // A zero time would disarm the descriptor, and the loop below would wait for an expiry that
    // never comes.
    if (span <= span.zero()) return;
    // The end of the hold wakes the event loop as a descriptor does: its
    // timers are left out.
    const int due = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (due < 0) {
        runtime::SleepUnlessEndSignal(span);
        return;
    }
    itimerspec at{};
    at.it_value.tv_sec = time_t(span.count() / 1000000);
    // 1,500,000 µs become 1 s and 500,000,000 ns; tv_nsec must stay below one second.
    at.it_value.tv_nsec = long(span.count() % 1000000) * 1000L;
    timerfd_settime(due, 0, &at, nullptr);
    {
        QSocketNotifier watch(due, QSocketNotifier::Read);
        bool over = false;
        QObject::connect(&watch, &QSocketNotifier::activated, [&over] { over = true; });
        while (!over && !console::Ending() && !runtime::EndSignalCame())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::X11ExcludeTimers);
    }
    close(due);
}

}  // namespace backends::qt
