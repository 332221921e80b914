/*
 * Shows the console's canvas in a full-screen Qt window and feeds the console ticks and keys. The
 * constructor creates the console before it starts the timer, and the destructor takes them down
 * in the reverse order. Painted areas pass through ShowDamage to paintEvent, which draws them from
 * view_, an image laid over the canvas's own pixels. Key presses and changes of the screen's
 * geometry go to the console first and then wake a waiting tick.
 */
#include "platform/qt/Grundfenster.h"

#include "console/FensterGraf.h"
#include "platform/Canvas.h"
#include "platform/Program.h"
#include "platform/qt/KeyTranslation.h"
#include "platform/qt/TickTimer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QTimer>

TGrundfenster* Grundfenster = nullptr;

namespace {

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
    OnCreate();
    timer_ = std::make_unique<platform::TickTimer>(this, [this] { OnTimer(); });
    timer_->Start();
    WatchScreen(QGuiApplication::primaryScreen());
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, [this](QScreen* screen) {
        WatchScreen(screen);
        if (screen != nullptr) FollowScreen(screen->geometry());
    });
}

TGrundfenster::~TGrundfenster() {
    // The timer goes first so that no tick reaches a destroyed console, and view_ is emptied
    // before the pixels it points to go away.
    timer_.reset();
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
    if (screen == nullptr) return;
    connect(screen, &QScreen::geometryChanged, this, [this, screen](const QRect& geometry) {
        // The connection outlives a change of primary screen, so a screen that has lost that role
        // must not move the window.
        if (screen == QGuiApplication::primaryScreen()) FollowScreen(geometry);
    });
}

void TGrundfenster::FollowScreen(const QRect& geometry) {
    // Window and surface change together: a paint in between would size the
    // window back to the surface.
    setGeometry(geometry);
    ScreenResized(geometry.width(), geometry.height());
    // A tick waiting for a key lays out the new scene now.
    timer_->Wake();
}

void TGrundfenster::ShowFullScreen() {
    setGeometry(QGuiApplication::primaryScreen()->geometry());
    showFullScreen();
    raise();
    activateWindow();
}

void TGrundfenster::OnTimer() {
    const QString caption = Caption();
    // ProgramName is read afresh on each tick, but the title is set only when it differs.
    if (windowTitle() != caption) setWindowTitle(caption);
    RunTick();
}

const QImage& TGrundfenster::SurfaceImage() {
    // view_ does not own its pixels, so it is rebuilt when the canvas changes size or its first
    // row moves. Going from 1024 to 1280 columns, for example, fails the width test, and the
    // window is then resized to the new view. Use constBits here: bits would make a private copy,
    // and the addresses would no longer match.
    if (view_.width() != Canvas->Width() || view_.height() != Canvas->Height() ||
        view_.constBits() != reinterpret_cast<const uchar*>(Canvas->Row(0))) {
        view_ = QImage(reinterpret_cast<const uchar*>(Canvas->Row(0)), Canvas->Width(), Canvas->Height(),
                       qsizetype(Canvas->Width()) * 4, QImage::Format_RGB32);
        if (size() != view_.size()) resize(view_.size());
    }
    return view_;
}

void TGrundfenster::ShowDamage(bool now) {
    // Brings view and window to the canvas's size before the damage is handed to Qt.
    SurfaceImage();
    QRegion region;
    for (const platform::Rect& r : Canvas->TakeDamage()) region += QRect(r.left, r.top, r.width, r.height);
    if (region.isEmpty()) return;
    // repaint paints before it returns, while update waits for the event loop and may merge
    // several requests.
    if (now)
        repaint(region);
    else
        update(region);
}

// Iconified by the window manager, the window comes back at once: the
// program has no other window to go on in. Under an open question the
// dialog keeps the keyboard.
void TGrundfenster::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
    // Restoring waits until Qt has finished with this state change; by then the window may be back
    // already, hence the second test.
    QTimer::singleShot(0, this, [this] {
        if (!isMinimized()) return;
        showFullScreen();
        raise();
        if (QApplication::activeModalWidget() == nullptr) activateWindow();
    });
}

void TGrundfenster::keyPressEvent(QKeyEvent* event) {
    const platform::KeyPress k = platform::TranslateKey(*event);
    OnKeyDown(k.key, k.shift);
    // OnKeyDown may have requested the end, and the typed characters are then dropped.
    if (platform::Ending()) return;
    for (char c : k.chars) OnKeyPressed(static_cast<unsigned char>(c));
    timer_->Wake();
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
