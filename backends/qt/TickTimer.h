// A 1 ms tick on the event-loop thread that never piles up behind a long
// tick. While the program waits for a key it stops ticking until Wake;
// while a modal window of the program is open (Hold) it stops too.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace backends::qt {

class TickTimer {
public:
    // onTicking hears whether the ticks run, each time that changes.
    TickTimer(QObject* parent, std::function<void()> onTick, std::function<void(bool)> onTicking);
    void Start();
    void Stop();
    // Ticks again after a pause for a key; call on every key.
    void Wake();
    // No ticks from Hold until the matching Release: a question or a
    // message box is open, and every tick inside its loop would find
    // nothing to do. Holds nest; the last Release ticks again.
    void Hold();
    void Release();

private:
    void Fire();
    void Arm();
    void Disarm();

    QTimer timer_;
    std::function<void()> onTick_;
    std::function<void(bool)> onTicking_;
    int holds_ = 0;
    bool ticking_ = false;
};

}  // namespace backends::qt
