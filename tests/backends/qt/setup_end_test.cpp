// Esc in a set-up question ends the program. That leaves every event loop
// of the process for good, so it has a test binary of its own.
#include "backends/qt/EingabeDialog.h"
#include "backends/qt/Grundfenster.h"
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "runtime/Program.h"
#include "support/qt/QtEvents.h"
#include "surface/Surface.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(SetupEnd, EscInTheThirdQuestionLeavesTheSetupUnfinished) {
    runtime::SetArguments(0, nullptr);
    Grundfenster->show();
    Grundfenster->activateWindow();
    ASSERT_TRUE(Eventually([] { return MainWindowActive(); }));
    SetupDone = false;
    WithInclination = true;
    PlanetLabel = "vorher";
    StepDelay = 5;

    // Enter for the first two questions, Esc for the third; anything after
    // that is accepted so that the test cannot hang.
    int asked = 0;
    QString escapedAt;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TEingabeDialog& d = *EingabeDialog;
        if (!d.isVisible()) return;
        ++asked;
        if (asked == 3) {
            escapedAt = d.Label1->text();
            SendKey(d.focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"));
        } else {
            PressEnter(d);
        }
        if (d.isVisible()) d.done(QDialog::Accepted);
    });
    poll.start(0);

    EXPECT_THROW(RunSetup(), console::ProgramEnd);
    EXPECT_EQ(asked, 3) << "no question after Esc";
    EXPECT_EQ(escapedAt, QString::fromUtf8("Soll die Bahnneigung berücksichtigt werden (j/n) ? "));
    EXPECT_TRUE(console::Ending());
    EXPECT_FALSE(EingabeDialog->isVisible());
    EXPECT_FALSE(SetupDone);
    EXPECT_TRUE(WithInclination) << "the cancelled answer sets nothing";
    EXPECT_EQ(PlanetLabel, "vorher");
    EXPECT_EQ(StepDelay, 5) << "no scene set up";
    // The intro is still there: the screen was not cleared for a run.
    int ink = 0;
    for (int y = 0; y < 8 * CharHeight; ++y)
        for (int x = 0; x < Canvas->Width(); ++x) ink += Canvas->Pixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(ink, 0);
}

}  // namespace
