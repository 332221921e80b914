// A 1 ms tick on the event-loop thread that also arrives inside modal
// dialogs and never piles up behind a long tick.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace platform {

class TickTimer {
public:
    TickTimer(QObject* parent, std::function<void()> onTick);
    void Start();
    void Stop();

private:
    void Fire();

    QTimer timer_;
    std::function<void()> onTick_;
};

}  // namespace platform
