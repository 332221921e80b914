// The main window sends frames at the screen's pace: a frame asked for
// within one refresh of the last waits, but nothing drawn may stay off the
// screen, whether the program goes on handling events or holds.
#include "backends/qt/Grundfenster.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "support/qt/QtEvents.h"
#include "surface/Surface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWindow>
#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

// Gathers what the window painted.
class PaintWatch : public QObject {
public:
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Runs events until done holds, for at most two seconds.
bool Within2s(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        // As paused or in single steps: the ticks stop until a key comes,
        // and no tick's end carries a waiting frame along.
        TickProcedure = [] { WaitingForKey = true; };
        Grundfenster->show();
        ASSERT_TRUE(Within2s([] { return Grundfenster->windowHandle()->isExposed(); }));
        // What showing painted is not the test's.
        RunEventsFor(100);
        Canvas->TakeDamage();
        Grundfenster->installEventFilter(&watch);
    }
    void TearDown() override {
        Grundfenster->removeEventFilter(&watch);
        TickProcedure = DoNothing;
    }

    // A filled box, left on the surface as damage.
    static QRect Box(int left, int top, int size = 20) {
        Canvas->SetBrushStyle(surface::Surface::BrushStyle::Solid);
        Canvas->SetBrushColor(0x0000FF);
        Canvas->FillRect(left, top, left + size, top + size);
        return QRect(left, top, size, size);
    }
    bool Shown(const QRect& r) const { return watch.painted.contains(r); }

    PaintWatch watch;
};

TEST_F(Pacing, AFrameWithinOneRefreshWaitsAndThenGoes) {
    using Clock = std::chrono::steady_clock;
    const QRect first = Box(10, 10);
    Grundfenster->ShowDamage(true);
    const Clock::time_point sent = Clock::now();
    EXPECT_TRUE(Shown(first)) << "the first frame goes at once";
    const QRect second = Box(300, 200);
    Grundfenster->ShowDamage(true);
    // A refresh is at least 2 ms long; a slower machine may already be past it.
    if (Clock::now() - sent < std::chrono::milliseconds(2)) {
        EXPECT_FALSE(Shown(second)) << "sent within one refresh";
    }
    EXPECT_TRUE(Within2s([&] { return Shown(second); })) << "the waiting frame goes at the next refresh";
}

TEST_F(Pacing, AHoldSendsTheWaitingFrameFirst) {
    Box(10, 10);
    Grundfenster->ShowDamage(true);
    const QRect waiting = Box(500, 300);
    Grundfenster->ShowDamage(true);
    // No events run: the hold would leave it off the screen for its length.
    Grundfenster->BeforeHold(std::chrono::milliseconds(200));
    EXPECT_TRUE(Shown(waiting));
}

// Random boxes asked for at random moments, some frames through holds,
// some at the tick's end: once events have run, every box is on screen,
// and far fewer frames went than were asked for.
TEST_F(Pacing, NothingDrawnStaysOffTheScreen) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(0, Canvas->Width() - 40), y(0, Canvas->Height() - 40), what(0, 9);
    QRegion drawn;
    const int asked = 400;
    for (int i = 0; i < asked; ++i) {
        drawn += Box(x(random), y(random), 8);
        switch (what(random)) {
        case 0: Grundfenster->BeforeHold(std::chrono::milliseconds(1)); break;
        case 1: FlushScreen(); break;
        case 2: QCoreApplication::processEvents(); break;
        default: Grundfenster->ShowDamage(true); break;
        }
    }
    EXPECT_TRUE(Within2s([&] { return watch.painted.intersected(drawn) == drawn; }));
    EXPECT_LT(watch.paints, asked / 4);
}

}  // namespace
