// Ends the program through the event loops when an end signal comes
// (platform/Signals.h), also inside a question or a message box. The hold
// of platform/Window.h, which such a signal cuts short, lives beside it.
#pragma once

#include <QSocketNotifier>

class EndSignalWatch {
public:
    EndSignalWatch();

private:
    QSocketNotifier notifier_;
};
