// The main window on Qt: its timer drives the console's ticks (never in a
// burst after a long tick, none while a question or a message box is open
// or a step holds) and its caption is the program's name.
#include "backends/qt/Grundfenster.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "support/qt/QtEvents.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

class Ticks : public ::testing::Test {
protected:
    void TearDown() override { TickProcedure = DoNothing; }
};

TEST_F(Ticks, TheTimerCallsTickProcedureAndKeepsTheCaption) {
    static int count;
    count = 0;
    TickProcedure = [] { ++count; };
    Grundfenster->setWindowTitle(QStringLiteral("anders"));
    RunEventsFor(100);
    EXPECT_GT(count, 0);
    EXPECT_EQ(Grundfenster->windowTitle(), QString::fromStdString(ProgramName));
}

// A question or a message box stops the ticks while it is open: every one
// inside its loop would find nothing to do, and each costs a wake-up. They
// come again once it is closed. Each entry is opened from a tick, as the
// program does, and closed by a timer 200 ms later.
TEST_F(Ticks, NoTicksWhileAQuestionOrAMessageBoxIsOpen) {
    static int outside, inside, depth;
    static bool opened;
    static void (*open)();
    const std::pair<const char*, void (*)()> windows[] = {
        {"question", [] {
             std::string answer = "j";
             console::InstalledBackend().askLine("Frage ?", answer);
         }},
        {"message box", [] { console::InstalledBackend().showMessage("Fehler."); }},
    };
    for (const auto& [name, how] : windows) {
        outside = inside = depth = 0;
        opened = false;
        open = how;
        TickProcedure = [] {
            if (depth > 0) {
                ++inside;
                return;
            }
            ++outside;
            if (opened) return;
            opened = true;
            QTimer::singleShot(200, [] {
                if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
            });
            ++depth;
            open();
            --depth;
        };
        QElapsedTimer t;
        t.start();
        while (!opened && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_TRUE(opened) << name;
        EXPECT_EQ(inside, 0) << name << ": ticks during about 200 ms of it";
        const int before = outside;
        RunEventsFor(50);
        EXPECT_GT(outside, before + 1) << name << ": ticks go on after it";
    }
}

// A step's hold handles the window's events but runs no timer: no tick
// comes in between, and keys typed meanwhile wait in the buffer in order.
TEST_F(Ticks, AHoldTakesKeysButNoTick) {
    static int ticks;
    ticks = 0;
    TickProcedure = [] { ++ticks; };
    RunEventsFor(20);
    KeyBuffer.clear();
    // Another thread types, as the keyboard would while the program holds.
    // The events are made here: Qt gives each the keyboard of the thread
    // that makes it.
    std::vector<QKeyEvent*> typed;
    for (const char* key : {"a", "b", "c"})
        typed.push_back(new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(key)));
    std::thread typist([typed] {
        for (QKeyEvent* key : typed) {
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            QCoreApplication::postEvent(Grundfenster, key);
        }
    });
    const int before = ticks;
    QElapsedTimer t;
    t.start();
    console::InstalledBackend().holdFor(std::chrono::milliseconds(300));
    const qint64 held = t.elapsed();
    typist.join();
    EXPECT_EQ(ticks, before) << "no tick inside the hold";
    EXPECT_GE(held, 300);
    EXPECT_EQ(KeyBuffer, "abc");
    KeyBuffer.clear();
}

// However long a tick took, at most one further tick is waiting behind it.
TEST_F(Ticks, ALongTickIsNotFollowedByABurst) {
    using Clock = std::chrono::steady_clock;
    static std::vector<Clock::time_point> starts;
    static Clock::time_point longEnd;
    starts.clear();
    TickProcedure = [] {
        starts.push_back(Clock::now());
        if (starts.size() == 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            longEnd = Clock::now();
        }
    };
    RunEventsFor(250);
    ASSERT_GT(starts.size(), 1u);
    int burst = 0;
    for (const auto& s : starts)
        if (s > longEnd && s <= longEnd + std::chrono::milliseconds(5)) ++burst;
    EXPECT_LE(burst, 8) << "a 1 ms timer starts few ticks in 5 ms, not the 150 missed ones";
}

TEST(Caption, IsTheProgramName) {
    EXPECT_EQ(Grundfenster->windowTitle(), QString::fromStdString(ProgramName));
}

}  // namespace
