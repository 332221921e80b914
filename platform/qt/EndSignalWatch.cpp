#include "platform/qt/EndSignalWatch.h"

#include "platform/Program.h"
#include "platform/Signals.h"
#include "platform/Window.h"

EndSignalWatch::EndSignalWatch() : notifier_(platform::EndSignalDescriptor(), QSocketNotifier::Read) {
    notifier_.setEnabled(platform::EndSignalDescriptor() >= 0);
    QObject::connect(&notifier_, &QSocketNotifier::activated, [] {
        platform::DrainEndSignals();
        platform::RequestEnd();
    });
}

namespace platform {

// Sleeps on a monotonic clock instead of spinning, so that midnight cannot
// prolong it; an end signal cuts it short.
void HoldFor(int ms) {
    SleepUnlessEndSignal(ms);
}

}  // namespace platform
