// A 1 ms tick on the event-loop thread that also arrives inside modal
// dialogs and never piles up behind a long tick. While the program waits
// for a key it stops ticking until Wake.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace backends::qt {

class TickTimer {
public:
    TickTimer(QObject* parent, std::function<void()> onTick);
    void Start();
    void Stop();
    // Ticks again after a pause for a key; call on every key.
    void Wake();

private:
    void Fire();

    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace backends::qt
