/*
 * Turns activity on the end-signal descriptor into RequestEnd, called from the event loop.
 */
#include "platform/qt/EndSignalWatch.h"

#include "platform/Program.h"

EndSignalWatch::EndSignalWatch() {
    if (platform::EndSignalDescriptor() < 0) return;
    notifier_ = std::make_unique<QSocketNotifier>(platform::EndSignalDescriptor(), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [] {
        // The notifier would keep firing while data is left unread.
        platform::DrainEndSignals();
        platform::RequestEnd();
    });
}
