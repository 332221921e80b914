#include "backends/qt/TickTimer.h"

#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace backends::qt {

namespace {

constexpr long TickNanos = 1000000;

}  // namespace

TickTimer::TickTimer(QObject* parent, std::function<void()> onTick, std::function<void(bool)> onTicking)
    : fallback_(parent), onTick_(std::move(onTick)), onTicking_(std::move(onTicking)) {
    due_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
    if (due_ >= 0) {
        notifier_ = std::make_unique<QSocketNotifier>(due_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
            std::uint64_t expired = 0;
            if (read(due_, &expired, sizeof expired) > 0 && armed_) Fire();
        });
        return;
    }
    fallback_.setSingleShot(true);
    fallback_.setInterval(1);
    fallback_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&fallback_, &QTimer::timeout, [this] { Fire(); });
}

TickTimer::~TickTimer() {
    notifier_.reset();
    if (due_ >= 0) close(due_);
}

void TickTimer::Start() {
    Arm();
}

void TickTimer::Stop() {
    Disarm();
}

void TickTimer::Wake() {
    if (!armed_) Arm();
}

void TickTimer::Hold() {
    ++holds_;
    Disarm();
}

void TickTimer::Release() {
    if (holds_ > 0 && --holds_ == 0) Arm();
}

void TickTimer::Defer() {
    ++deferred_;
    Listen();
}

void TickTimer::Resume() {
    if (deferred_ > 0) --deferred_;
    Listen();
}

// Neither a nested event loop of the tick's own (a step's hold, a
// question) nor a deferring hold starts a tick inside a tick.
void TickTimer::Listen() {
    if (notifier_) notifier_->setEnabled(!firing_ && deferred_ == 0);
}

void TickTimer::SetDue(bool armed) {
    armed_ = armed;
    if (due_ < 0) {
        if (armed) fallback_.start();
        else fallback_.stop();
        return;
    }
    itimerspec at{};
    at.it_value.tv_nsec = armed ? TickNanos : 0;
    // A disarmed descriptor forgets an expiry not yet read.
    timerfd_settime(due_, 0, &at, nullptr);
}

void TickTimer::Arm() {
    if (console::Ending() || holds_ > 0) return;
    SetDue(true);
    if (!ticking_ && onTicking_) onTicking_(true);
    ticking_ = true;
}

void TickTimer::Disarm() {
    SetDue(false);
    if (ticking_ && onTicking_) onTicking_(false);
    ticking_ = false;
}

// The next tick is armed first, so that it falls due one millisecond after
// this one began: a tick that holds (a step's wait) or opens a window of
// its own is followed by one tick, never by a burst. A tick that found
// nothing to do but wait for a key stops them: nothing would change until
// one comes, and a sleeping program costs no CPU.
void TickTimer::Fire() {
    armed_ = false;
    if (console::Ending()) return;
    Arm();
    firing_ = true;
    Listen();
    onTick_();
    firing_ = false;
    Listen();
    if (WaitingForKey && !KeyAvailable()) Disarm();
}

}  // namespace backends::qt
