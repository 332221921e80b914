#include "platform/qt/EndSignalWatch.h"

#include "platform/Program.h"

EndSignalWatch::EndSignalWatch() : notifier_(platform::EndSignalDescriptor(), QSocketNotifier::Read) {
    notifier_.setEnabled(platform::EndSignalDescriptor() >= 0);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [] {
        platform::DrainEndSignals();
        platform::RequestEnd();
    });
}
