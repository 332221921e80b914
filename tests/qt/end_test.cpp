// Ctrl+C ends the program. It leaves every event loop of the process, so it
// has a test binary of its own.
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "platform/KeyEvent.h"
#include "platform/Program.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Once the end is requested no event loop runs again (QEventLoop::exec
// returns at once), so this one must come first.
TEST(CtrlC, OnKeyDownEndsTheRunningLoopAndAddsNoCode) {
    if (platform::Ending()) GTEST_SKIP() << "another test ended the program first";
    KeyBuffer.clear();
    QEventLoop loop;
    QTimer::singleShot(0, [] { OnKeyDown(platform::KeyC, platform::CtrlKey); });
    QTimer::singleShot(10000, &loop, [&loop] { loop.exit(-1); });  // fail-safe
    EXPECT_EQ(loop.exec(), 0);
    EXPECT_TRUE(platform::Ending());
    EXPECT_TRUE(KeyBuffer.empty());
}

TEST(CtrlC, TheKeyEventAddsNotEvenItsCharacter) {
    KeyBuffer.clear();
    QKeyEvent ev(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QCoreApplication::sendEvent(Grundfenster, &ev);
    EXPECT_TRUE(platform::Ending());
    EXPECT_TRUE(KeyBuffer.empty());
}

TEST(CtrlC, NoTickReachesTickProcedureAfterTheEnd) {
    OnKeyDown(platform::KeyC, platform::CtrlKey);
    static int ticks;
    ticks = 0;
    TickProcedure = [] { ++ticks; };
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 100) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ticks, 0);
    TickProcedure = DoNothing;
}

}  // namespace
