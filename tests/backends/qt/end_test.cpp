// Ctrl+C ends the program: it leaves every event loop of the process and no
// tick runs after it.
#include "backends/qt/Grundfenster.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/KeyCodes.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include "support/qt/QtEvents.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// The end cannot be taken back within a process, so each case runs in a
// child of its own and reports through its exit code and standard error.
class CtrlC : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CtrlC, OnKeyDownEndsTheRunningLoopAndAddsNoCode) {
    EXPECT_EXIT(
        {
            KeyBuffer.clear();
            QEventLoop loop;
            QTimer::singleShot(0, [] { OnKeyDown(console::keys::C, console::keys::Ctrl); });
            QTimer::singleShot(10000, &loop, [&loop] { loop.exit(-1); });  // fail-safe
            const int rc = loop.exec();
            std::fprintf(stderr, "rc=%d ending=%d keys=%zu\n", rc, console::Ending(), KeyBuffer.size());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "rc=0 ending=1 keys=0");
}

TEST_F(CtrlC, TheKeyEventAddsNotEvenItsCharacter) {
    EXPECT_EXIT(
        {
            KeyBuffer.clear();
            QKeyEvent ev(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
            QCoreApplication::sendEvent(Grundfenster, &ev);
            std::fprintf(stderr, "ending=%d keys=%zu\n", console::Ending(), KeyBuffer.size());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "ending=1 keys=0");
}

// Pressed while a step holds, Ctrl+C ends the hold at once, not when its
// time is over.
TEST_F(CtrlC, EndsAHoldAtOnce) {
    EXPECT_EXIT(
        {
            // Made here: Qt gives an event the keyboard of the thread that makes it.
            QKeyEvent* ctrlC = new QKeyEvent(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
            std::thread typist([ctrlC] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                QCoreApplication::postEvent(Grundfenster, ctrlC);
            });
            QElapsedTimer t;
            t.start();
            console::InstalledBackend().holdFor(std::chrono::seconds(5));
            const qint64 held = t.elapsed();
            typist.join();
            std::fprintf(stderr, "ending=%d soon=%d\n", console::Ending(), held < 2000);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "ending=1 soon=1");
}

TEST_F(CtrlC, NoTickReachesTickProcedureAfterTheEnd) {
    EXPECT_EXIT(
        {
            OnKeyDown(console::keys::C, console::keys::Ctrl);
            static int ticks;
            ticks = 0;
            TickProcedure = [] { ++ticks; };
            RunEventsFor(100);
            std::fprintf(stderr, "ticks=%d\n", ticks);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "ticks=0");
}

}  // namespace
