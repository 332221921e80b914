#include "backends/qt/Grundfenster.h"

#include "backends/qt/EingabeDialog.h"
#include "backends/qt/FrameStats.h"
#include "backends/qt/KeyTranslation.h"
#include "backends/qt/ScreenAwake.h"
#include "backends/qt/TickTimer.h"
#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <chrono>

TGrundfenster* Grundfenster = nullptr;

namespace {

using Clock = backends::qt::FramePacer::Clock;

// Adds the time from its making to its end to the frame counts.
class TimeShowing {
public:
    TimeShowing() : start_(Clock::now()) {}
    ~TimeShowing() {
        backends::qt::frame_stats::Add(backends::qt::frame_stats::NanosShowing,
                                   std::uint64_t(std::chrono::nanoseconds(Clock::now() - start_).count()));
    }
    Clock::time_point Start() const { return start_; }

private:
    Clock::time_point start_;
};

QString Caption() {
    return QString::fromUtf8(ProgramName.c_str());
}

}  // namespace

TGrundfenster::TGrundfenster() {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::CrossCursor);
    Grundfenster = this;
    backends::qt::frame_stats::Open();
    refresh_.setSingleShot(true);
    refresh_.setTimerType(Qt::PreciseTimer);
    connect(&refresh_, &QTimer::timeout, this, [this] { ShowDamage(false); });
    OnCreate();
    timer_ = std::make_unique<backends::qt::TickTimer>(this, [this] { OnTimer(); }, backends::qt::KeepScreenAwake);
    timer_->Start();
    // The native window now, so that its screen is known and followed from
    // the first showing on.
    create();
    WatchScreen(screen());
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* now) {
        WatchScreen(now);
        FollowScreen();
    });
}

TGrundfenster::~TGrundfenster() {
    timer_.reset();
    backends::qt::KeepScreenAwake(false);
    view_ = QImage();
    DestroyConsole();
    if (Grundfenster == this) Grundfenster = nullptr;
}

void TGrundfenster::OnCreate() {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Without a window manager a full-screen request alone is not honoured.
    setGeometry(screen);
    CreateConsole(screen.width(), screen.height());
    setWindowTitle(Caption());
}

void TGrundfenster::WatchScreen(QScreen* screen) {
    disconnect(screenRate_);
    disconnect(screenSize_);
    if (screen == nullptr) return;
    FollowRefreshRate(screen);
    screenRate_ = connect(screen, &QScreen::refreshRateChanged, this, [this, screen] { FollowRefreshRate(screen); });
    screenSize_ = connect(screen, &QScreen::geometryChanged, this, [this] { FollowScreen(); });
}

void TGrundfenster::FollowRefreshRate(const QScreen* screen) {
    pacer_.SetRefreshRate(screen->refreshRate());
}

void TGrundfenster::FollowScreen() {
    if (holding_) {
        followDue_ = true;
        return;
    }
    const QRect geometry = screen()->geometry();
    // Window and surface change together: a paint in between would size the
    // window back to the surface.
    setGeometry(geometry);
    ScreenResized(geometry.width(), geometry.height());
    // An open question or message box stays over the window, whole.
    if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this)
        modal->move(backends::qt::CentredIn(geometry, modal->frameGeometry().size()));
    // A tick waiting for a key lays out the new scene now.
    timer_->Wake();
}

void TGrundfenster::ShowFullScreen() {
    setGeometry(screen()->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void TGrundfenster::OnTimer() {
    const QString caption = Caption();
    if (windowTitle() != caption) setWindowTitle(caption);
    RunTick();
}

const QImage& TGrundfenster::SurfaceImage() {
    if (view_.width() != Canvas->Width() || view_.height() != Canvas->Height() ||
        view_.constBits() != reinterpret_cast<const uchar*>(Canvas->Row(0))) {
        view_ = QImage(reinterpret_cast<const uchar*>(Canvas->Row(0)), Canvas->Width(), Canvas->Height(),
                       qsizetype(Canvas->Width()) * 4, QImage::Format_RGB32);
        if (size() != view_.size()) resize(view_.size());
    }
    return view_;
}

void TGrundfenster::ShowDamage(bool now) {
    const TimeShowing timing;
    if (now) backends::qt::frame_stats::Add(backends::qt::frame_stats::StepsShown, 1);
    if (Canvas == nullptr || !Canvas->HasDamage()) return;
    if (pacer_.Due(timing.Start())) {
        SendDamage(timing.Start());
        return;
    }
    // Rounded up, so that the timer finds the frame due.
    if (!refresh_.isActive())
        refresh_.start(std::chrono::ceil<std::chrono::milliseconds>(pacer_.Until(timing.Start())));
}

void TGrundfenster::BeforeHold(std::chrono::microseconds span) {
    holding_ = true;
    if (timer_) timer_->Defer();
    const TimeShowing timing;
    if (Canvas == nullptr || !Canvas->HasDamage()) return;
    if (pacer_.DueWithin(timing.Start(), span)) SendDamage(timing.Start());
}

void TGrundfenster::AfterHold() {
    holding_ = false;
    if (timer_) timer_->Resume();
    if (!followDue_) return;
    followDue_ = false;
    // Once the tick is over, as when no hold was running.
    QMetaObject::invokeMethod(this, [this] { FollowScreen(); }, Qt::QueuedConnection);
}

void TGrundfenster::HoldTicks() {
    timer_->Hold();
}

void TGrundfenster::ReleaseTicks() {
    timer_->Release();
}

namespace backends::qt {

TicksHeld::TicksHeld() {
    if (Grundfenster != nullptr) Grundfenster->HoldTicks();
}

TicksHeld::~TicksHeld() {
    if (Grundfenster != nullptr) Grundfenster->ReleaseTicks();
}

}  // namespace backends::qt

// Paints at once: the pacing has already gathered what Qt's update would.
void TGrundfenster::SendDamage(Clock::time_point time) {
    backends::qt::frame_stats::Add(backends::qt::frame_stats::FramesSent, 1);
    refresh_.stop();
    pacer_.Sent(time);
    SurfaceImage();
    QRegion region;
    for (const surface::Rect& r : Canvas->TakeDamage()) region += QRect(r.left, r.top, r.width, r.height);
    if (!region.isEmpty()) repaint(region);
}

// Iconified by the window manager, the window comes back at once: the
// program has no other window to go on in. Under an open question the
// dialog keeps the keyboard.
void TGrundfenster::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    QTimer::singleShot(0, this, [this] {
        if (!isMinimized()) return;
        showFullScreen();
        raise();
        if (QApplication::activeModalWidget() == nullptr) activateWindow();
    });
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
    console::KeyPress press = backends::qt::TranslateKey(*event);
    // X repeats a held key as a release and a press of the same moment; Qt
    // tells that only when both have arrived together. (Events made by a
    // program carry no time.)
    press.repeat = press.repeat || (event->timestamp() != 0 && event->timestamp() == releasedAt_ &&
                                    event->nativeScanCode() == releasedKey_);
    DeliverKey(press);
    if (console::Ending()) return;
    timer_->Wake();
}

void TGrundfenster::keyReleaseEvent(QKeyEvent* event) {
    releasedKey_ = event->nativeScanCode();
    releasedAt_ = event->timestamp();
    QWidget::keyReleaseEvent(event);
}

void TGrundfenster::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    if (Canvas == nullptr) {
        p.fillRect(event->rect(), Qt::white);
        return;
    }
    const QImage& image = SurfaceImage();
    for (const QRect& r : event->region()) p.drawImage(r.topLeft(), image, r);
}
