// A 1 ms tick on the event-loop thread that never piles up behind a long
// tick. While the program waits for a key it stops ticking until Wake;
// while a modal window of the program is open (Hold) it stops too.
//
// The tick is a timer descriptor, not a QTimer: Qt's timers count from the
// end of the handler and wake in whole milliseconds, so that a 1 ms timer
// whose tick works half a millisecond fires every 1.6 ms or later. The
// descriptor is armed as the tick begins and wakes the event loop to the
// microsecond.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>
#include <memory>

namespace backends::qt {

class TickTimer {
public:
    // onTicking hears whether the ticks run, each time that changes.
    TickTimer(QObject* parent, std::function<void()> onTick, std::function<void(bool)> onTicking);
    ~TickTimer();
    TickTimer(const TickTimer&) = delete;
    TickTimer& operator=(const TickTimer&) = delete;

    void Start();
    void Stop();
    // Ticks again after a pause for a key; call on every key.
    void Wake();
    // No ticks from Hold until the matching Release: a question or a
    // message box is open, and every tick inside its loop would find
    // nothing to do. Holds nest; the last Release ticks again.
    void Hold();
    void Release();
    // No tick from Defer until Resume, while a step holds handling events;
    // a tick falling due meanwhile comes after it.
    void Defer();
    void Resume();

private:
    void Fire();
    void Arm();
    void Disarm();
    void SetDue(bool armed);
    void Listen();

    int due_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    // Where the system gives no timer descriptor.
    QTimer fallback_;
    std::function<void()> onTick_;
    std::function<void(bool)> onTicking_;
    int holds_ = 0;
    int deferred_ = 0;
    bool armed_ = false;
    bool firing_ = false;
    bool ticking_ = false;
};

}  // namespace backends::qt
