// Ends the program through the event loops when an end signal comes, also
// inside a question, a message box or a step's hold.
#pragma once

#include "runtime/Signals.h"

#include <QSocketNotifier>

#include <memory>

class EndSignalWatch {
public:
    EndSignalWatch();

private:
    // None where the signals are not caught (tests that make the window themselves).
    std::unique_ptr<QSocketNotifier> notifier_;
};
