#include "backends/qt/TickTimer.h"

#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

namespace backends::qt {

TickTimer::TickTimer(QObject* parent, std::function<void()> onTick, std::function<void(bool)> onTicking)
    : timer_(parent), onTick_(std::move(onTick)), onTicking_(std::move(onTicking)) {
    timer_.setSingleShot(true);
    timer_.setInterval(1);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
}

void TickTimer::Start() {
    Arm();
}

void TickTimer::Stop() {
    Disarm();
}

void TickTimer::Wake() {
    if (!timer_.isActive()) Arm();
}

void TickTimer::Hold() {
    ++holds_;
    Disarm();
}

void TickTimer::Release() {
    if (holds_ > 0 && --holds_ == 0) Arm();
}

void TickTimer::Arm() {
    if (console::Ending() || holds_ > 0) return;
    timer_.start();
    if (!ticking_ && onTicking_) onTicking_(true);
    ticking_ = true;
}

void TickTimer::Disarm() {
    timer_.stop();
    if (ticking_ && onTicking_) onTicking_(false);
    ticking_ = false;
}

// A QTimer is not entered again while its handler runs, so the next single
// shot is armed first: a tick that holds (a step's wait) or opens a window
// of its own is followed by one tick, never by a burst. A tick that found
// nothing to do but wait for a key stops them: nothing would change until
// one comes, and a sleeping program costs no CPU.
void TickTimer::Fire() {
    if (console::Ending()) return;
    timer_.start();
    onTick_();
    if (WaitingForKey && !KeyAvailable()) Disarm();
}

}  // namespace backends::qt
