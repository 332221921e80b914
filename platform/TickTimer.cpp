#include "platform/TickTimer.h"

#include "platform/Program.h"

namespace platform {

TickTimer::TickTimer(QObject* parent, std::function<void()> onTick)
    : timer_(parent), onTick_(std::move(onTick)) {
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
}

void TickTimer::Start() {
    timer_.start();
}

void TickTimer::Stop() {
    timer_.stop();
}

// A QTimer is not entered again while its handler runs, so a handler that
// opens a modal dialog would stop the ticks. Arming the next single shot
// first keeps them coming inside the dialog's loop; at most one is pending.
void TickTimer::Fire() {
    if (Ending()) return;
    timer_.start();
    onTick_();
}

}  // namespace platform
