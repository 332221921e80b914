// The main window on Qt: its timer drives the console's ticks (inside modal
// dialogs too, never in a burst after a long tick) and its caption is the
// program's name.
#include "backends/qt/Grundfenster.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "support/qt/QtEvents.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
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

// A modal dialog's own loop keeps the ticks coming: the set-up questions rely on it.
TEST_F(Ticks, TicksReachTickProcedureWhileAModalDialogIsOpen) {
    static int outside, inside, depth;
    static bool opened;
    outside = inside = depth = 0;
    opened = false;
    TickProcedure = [] {
        if (depth > 0) {
            ++inside;
            return;
        }
        ++outside;
        if (opened) return;
        opened = true;
        QDialog dialog(Grundfenster);
        QTimer::singleShot(200, &dialog, &QDialog::accept);
        ++depth;
        dialog.exec();
        --depth;
    };
    QElapsedTimer t;
    t.start();
    while (!opened && t.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_TRUE(opened);
    EXPECT_GT(inside, 10) << "ticks during about 200 ms of dialog";
    RunEventsFor(50);
    EXPECT_GT(outside, 1) << "ticks go on after the dialog";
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
