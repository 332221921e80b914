// Esc in a set-up question ends the program. That leaves every event loop
// of the process, so it has a test binary of its own.
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "platform/Canvas.h"
#include "platform/Program.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

void SendKey(QWidget* to, int key, const QString& text) {
    ASSERT_NE(to, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(to, &release);
}

bool Eventually(const std::function<bool()>& done) {
    for (int round = 0; round < 200 && !done(); ++round) QCoreApplication::processEvents();
    return done();
}

TEST(SetupEnd, EscInTheThirdQuestionLeavesTheSetupUnfinished) {
    new TEingabeDialog(Grundfenster);
    platform::SetArguments(0, nullptr);
    Grundfenster->show();
    Grundfenster->activateWindow();
    ASSERT_TRUE(Eventually([] { return MainWindowActive(); }));
    SetupDone = false;
    WithInclination = true;
    PlanetLabel = QStringLiteral("vorher");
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
            SendKey(d.focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
        }
        if (d.isVisible()) d.done(QDialog::Accepted);
    });
    poll.start(0);

    EXPECT_THROW(RunSetup(), platform::ProgramEnd);
    EXPECT_EQ(asked, 3) << "no question after Esc";
    EXPECT_EQ(escapedAt, QStringLiteral("Soll die Bahnneigung berücksichtigt werden (j/n) ? "));
    EXPECT_TRUE(platform::Ending());
    EXPECT_FALSE(EingabeDialog->isVisible());
    EXPECT_FALSE(SetupDone);
    EXPECT_TRUE(WithInclination) << "the cancelled answer sets nothing";
    EXPECT_EQ(PlanetLabel, QStringLiteral("vorher"));
    EXPECT_EQ(StepDelay, 5) << "no scene set up";
    // The intro is still there: the screen was not cleared for a run.
    const QImage& screen = Canvas->Image();
    int ink = 0;
    for (int y = 0; y < 8 * CharHeight; ++y)
        for (int x = 0; x < screen.width(); ++x) ink += screen.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 0);
}

}  // namespace
