// The main window on Qt: full screen, borderless, showing the console's
// surface through a QImage over the same memory, repainting only the tiles
// that changed.
#pragma once

#include "backends/qt/FramePacer.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <memory>

namespace backends::qt {
class TickTimer;
}  // namespace backends::qt

class QScreen;

class TGrundfenster : public QWidget {
public:
    TGrundfenster();
    ~TGrundfenster() override;

    // Shows the window over the whole screen and gives it the keyboard.
    void ShowFullScreen();
    void OnTimer();
    // Hands the surface's damage to Qt, at once, or at the next refresh of
    // the screen when the last frame went within this one. `now` marks the
    // frame of a step, which the frame counts count.
    void ShowDamage(bool now);
    // Call before the program holds for `ms`, handling no timers: a waiting
    // frame that would fall due meanwhile goes now. A screen to follow
    // meanwhile is followed once the tick is over.
    void BeforeHold(std::chrono::microseconds span);
    void AfterHold();
    // No ticks while a modal window is open (backends::qt::TicksHeld).
    void HoldTicks();
    void ReleaseTicks();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCreate();
    // Keeps the window on the screen it is on as that changes size (a
    // projector plugged in), and follows it onto another screen (moved, or
    // placed there by the window manager, or its screen unplugged).
    void WatchScreen(QScreen* screen);
    void FollowScreen();
    // The QImage over the surface's pixels; made again when the surface's size changed.
    const QImage& SurfaceImage();
    void SendDamage(backends::qt::FramePacer::Clock::time_point time);
    void FollowRefreshRate(const QScreen* screen);

    std::unique_ptr<backends::qt::TickTimer> timer_;
    QImage view_;
    backends::qt::FramePacer pacer_;
    // Sends a waiting frame when it falls due.
    QTimer refresh_;
    QMetaObject::Connection screenSize_, screenRate_;
    bool holding_ = false;
    bool followDue_ = false;
    // The last key let go, to tell the keyboard's repeats of a held key.
    quint32 releasedKey_ = 0;
    quint64 releasedAt_ = 0;
};

extern TGrundfenster* Grundfenster;

namespace backends::qt {

// While one lives the ticks stop: a question or a message box is open.
class TicksHeld {
public:
    TicksHeld();
    ~TicksHeld();
    TicksHeld(const TicksHeld&) = delete;
    TicksHeld& operator=(const TicksHeld&) = delete;
};

}  // namespace backends::qt
