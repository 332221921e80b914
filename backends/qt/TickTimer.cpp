#include "backends/qt/TickTimer.h"

#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

namespace backends::qt {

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

void TickTimer::Wake() {
    if (!console::Ending() && !timer_.isActive()) timer_.start();
}

// A QTimer is not entered again while its handler runs, so a handler that
// opens a modal dialog would stop the ticks. Arming the next single shot
// first keeps them coming inside the dialog's loop; at most one is pending.
// A tick that found nothing to do but wait for a key stops them: nothing
// would change until one comes, and a sleeping program costs no CPU.
void TickTimer::Fire() {
    if (console::Ending()) return;
    timer_.start();
    onTick_();
    if (WaitingForKey && !KeyAvailable()) timer_.stop();
}

}  // namespace backends::qt
