// Ends the program through the event loops when an end signal comes
// (platform/Signals.h), also inside a question or a message box.
#pragma once

#include <QSocketNotifier>

class EndSignalWatch {
public:
    EndSignalWatch();

private:
    QSocketNotifier notifier_;
};
