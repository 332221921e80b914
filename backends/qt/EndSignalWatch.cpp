/*
 * Turns a readable end-signal descriptor into an end request; draining it first keeps the notifier
 * from firing again for the same signal.
 */
#include "backends/qt/EndSignalWatch.h"

#include "console/ProgramEnd.h"
#include "runtime/Program.h"

EndSignalWatch::EndSignalWatch() {
    if (runtime::EndSignalDescriptor() < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(runtime::EndSignalDescriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        runtime::DrainEndSignals();
        console::RequestEnd();
    });
}
