// The input dialog: the layout arithmetic, questions answered by keys sent
// into the open dialog, and the end of the program through "Abbruch".
#include "console/Eingabe.h"

#include "backends/qt/EingabeDialog.h"
#include "backends/qt/Grundfenster.h"
#include "backends/qt/QtText.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/ProgramEnd.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "support/qt/QtEvents.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <vector>

// Checks the input dialog at two levels: the layout arithmetic as a plain table, and real
// questions asked through AskChar and AskString. A question blocks in the dialog's modal loop, so
// a test arms WhenOpen first and asks afterwards; the armed step then runs inside that loop,
// records what is shown and has to close the dialog. Most assertions follow once the question has
// returned. The dialog and the main window are global and shared by the tests, so the edit width
// and the caption carry over from one question to the next. Cases that end the program run in
// child processes.
bool operator==(const EingabeLayout& a, const EingabeLayout& b) {
    return a.DialogWidth == b.DialogWidth && a.EditLeft == b.EditLeft && a.EditWidth == b.EditWidth &&
           a.OKLeft == b.OKLeft && a.EscLeft == b.EscLeft && a.LabelLeft == b.LabelLeft &&
           a.LabelWidth == b.LabelWidth;
}

// GoogleTest finds PrintTo by the type of its argument, so it must stand in that type's own
// namespace, here the global one and not the unnamed one below. Without it a failed comparison
// would show raw bytes instead of the widths and positions.
void PrintTo(const EingabeLayout& l, std::ostream* os) {
    *os << "{dialog " << l.DialogWidth << ", edit " << l.EditWidth << " at " << l.EditLeft << ", ok at "
        << l.OKLeft << ", esc at " << l.EscLeft << ", label " << l.LabelWidth << " at " << l.LabelLeft << "}";
}

void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

const std::string ShortPrompt = "Name ? ";
// The questions are handed over as Windows-1252 bytes, so the umlauts of this UTF-8 source are
// converted first. Comparisons with the label go through ToQString for the same reason.
const std::string OuterPlanetQuestion =
    runtime::Utf8ToCp1252("Soll ein äußerer Planet betrachtet werden (j/n) ? ");

// ---------------------------------------------------------------- layout

struct LayoutCase {
    const char* what;
    int promptWidth;
    int answerLength;
    // Width in pixels that the edit box has before the question, which is an input of its own: 8
    // characters give a dialog of 370 after a 300 box but 344 after a 150 box.
    int editWidthBefore;
    EingabeLayout expected;  // dialog, edit left, edit width, ok, esc, label left, label width
};

// In each row the edit box and the label are centred in the dialog. For a prompt of 401 the dialog
// is 471 wide, the label starts at (471 - 401) / 2 = 35 and the box at (471 - 150) / 2 = 160, the
// half pixel dropped. The prompts of 274 and 275 straddle the point where the dialog starts to
// grow beyond 344.
TEST(EingabeLayoutTest, FitsPromptAndAnswer) {
    const LayoutCase cases[] = {
        {"one character, first question", 100, 1, 121, {344, 97, 150, 58, 197, 122, 100}},
        {"one character after a 150 box", 100, 1, 150, {344, 97, 150, 58, 197, 122, 100}},
        {"prompt of exactly 274 still fits", 274, 1, 150, {344, 97, 150, 58, 197, 35, 274}},
        {"prompt of 275 widens by one", 275, 1, 150, {345, 97, 150, 58, 197, 35, 275}},
        {"prompt of 400", 400, 1, 150, {470, 160, 150, 100, 281, 35, 400}},
        {"odd widths halve toward zero", 401, 1, 150, {471, 160, 150, 100, 281, 35, 401}},
        {"20 characters after a 150 box", 100, 20, 150, {440, 70, 300, 90, 261, 170, 100}},
        {"14 characters", 100, 14, 150, {350, 70, 210, 60, 201, 125, 100}},
        {"empty answer", 100, 0, 150, {344, 97, 150, 58, 197, 122, 100}},
        // The box the previous question left counts, not the answer alone.
        {"8 characters after a 300 box", 100, 8, 300, {370, 110, 150, 66, 213, 135, 100}},
        {"8 characters after a 150 box", 100, 8, 150, {344, 97, 150, 58, 197, 122, 100}},
        {"a wide box shrinks toward 3 x answer", 100, 2, 400, {344, 97, 150, 58, 197, 122, 100}},
        {"a wide box too near the answer stays", 100, 10, 400, {470, 160, 150, 100, 281, 185, 100}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ComputeEingabeLayout(c.promptWidth, c.answerLength, c.editWidthBefore), c.expected);
    }
}

// ---------------------------------------------------------------- the open dialog

// What the dialog showed when it opened.
struct Seen {
    // Stays false if the armed step never ran, which tells a dialog that did not open from one
    // that showed empty texts.
    bool open = false;
    QString caption;
    QString label;
    QString text;
    QString selected;
    QWidget* focus = nullptr;
    QRect frame;
};

// Arms `act` for the next question: it runs inside the dialog's modal loop
// as soon as the dialog shows, after `seen` has recorded what it shows. A
// dialog that `act` leaves open is a failure and is closed, so that the test
// cannot hang.
void WhenOpen(Seen& seen, std::function<void(TEingabeDialog&)> act) {
    // The timer has to exist before the question is asked, because AskChar and AskString return
    // only after the dialog has closed. It belongs to the dialog, while `seen` is held by
    // reference and must outlive the question.
    auto* poll = new QTimer(EingabeDialog);
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &seen, act] {
        TEingabeDialog& d = *EingabeDialog;
        if (!d.isVisible()) return;
        // Stopped before `act` runs: an `act` that processes events itself, as the one waiting for
        // activation does, would otherwise let the timer fire again and run it a second time.
        // Deletion is put off because this code still runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        seen.open = true;
        seen.caption = d.windowTitle();
        seen.label = d.Label1->text();
        seen.text = d.Edit->text();
        seen.selected = d.Edit->selectedText();
        seen.focus = d.focusWidget();
        seen.frame = d.frameGeometry();
        act(d);
        if (d.isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            d.done(QDialog::Accepted);
        }
    });
    poll->start();
}

// Moves the shared main window for the length of one test and puts it back, so that later tests
// find it where it was.
class EingabeTest : public ::testing::Test {
protected:
    // The main window off the screen's corner, so that centring must use
    // its client origin.
    void SetUp() override {
        savedPos_ = Grundfenster->pos();
        Grundfenster->move(40, 30);
    }
    void TearDown() override { Grundfenster->move(savedPos_); }

    // Expected top left corner for a dialog centred over a client area of 1024 x 768 whose origin
    // is at (40, 30). A frame 344 wide belongs at x = 40 + (1024 - 344) / 2 = 380.
    static QPoint CentreFor(const QRect& frame) {
        return QPoint(40 + (1024 - frame.width()) / 2, 30 + (768 - frame.height()) / 2);
    }

private:
    QPoint savedPos_;
};

TEST_F(EingabeTest, OneCharacterQuestionHasTheDesignedLayout) {
    Seen seen;
    WhenOpen(seen, [](TEingabeDialog& d) { PressEnter(d); });
    char answer = 'j';
    AskChar(ShortPrompt, answer);
    TEingabeDialog& d = *EingabeDialog;

    ASSERT_TRUE(seen.open);
    EXPECT_EQ(seen.frame.width(), 344);
    EXPECT_EQ(d.height(), 167);
    EXPECT_EQ(d.Edit->geometry(), QRect(97, 65, 150, 21));
    EXPECT_EQ(d.OKBtn->geometry(), QRect(58, 108, 81, 29));
    EXPECT_EQ(d.EscBtn->geometry(), QRect(197, 108, 89, 29));
    const QFontMetrics labelFont(d.Label1->font());
    // Measured with the label's own font, since the width of the text depends on the fonts
    // installed; a fixed number would hold on one machine only. The dialog keeps its 344 as long
    // as this stays at 274 or less.
    const int promptWidth = labelFont.horizontalAdvance(backends::qt::ToQString(ShortPrompt));
    // 16 high as designed, unless the font's line needs more.
    const int labelHeight = std::max(16, labelFont.height());
    EXPECT_EQ(d.Label1->geometry(), QRect((344 - promptWidth) / 2, 24, promptWidth, labelHeight));
    EXPECT_EQ(seen.frame.topLeft(), CentreFor(seen.frame));
}

TEST_F(EingabeTest, LongQuestionWidensTheDialogAndStaysReadable) {
    Seen seen;
    WhenOpen(seen, [](TEingabeDialog& d) { PressEnter(d); });
    char answer = 'j';
    AskChar(OuterPlanetQuestion, answer);
    TEingabeDialog& d = *EingabeDialog;

    EXPECT_EQ(seen.label, backends::qt::ToQString(OuterPlanetQuestion));
    const int promptWidth =
        QFontMetrics(d.Label1->font()).horizontalAdvance(backends::qt::ToQString(OuterPlanetQuestion));
    // The sum below holds only from here on: 274 + 70 is just the least width of 344, and a
    // narrower prompt would leave the dialog at 344 whatever its length.
    ASSERT_GT(promptWidth, 274);
    EXPECT_EQ(seen.frame.width(), promptWidth + 70);
    EXPECT_EQ(d.Label1->width(), promptWidth);
    EXPECT_GE(d.Label1->x(), 0);
    EXPECT_LE(d.Label1->geometry().right(), d.width() - 1);
    EXPECT_EQ(seen.frame.topLeft(), CentreFor(seen.frame));
}

// The two questions must run in this order on the same dialog. The first leaves a box of 300, and
// that alone makes the second dialog 370 wide; the box itself still shrinks to 150 and sits at
// (370 - 150) / 2 = 110.
TEST_F(EingabeTest, EditWidthCarriesIntoTheNextQuestion) {
    Seen first, second;
    std::string answer = "MarsgeozentrischmExz";  // 20 characters
    WhenOpen(first, [](TEingabeDialog& d) { PressEnter(d); });
    AskString(ShortPrompt, answer);
    EXPECT_EQ(first.frame.width(), 440);
    EXPECT_EQ(EingabeDialog->Edit->geometry(), QRect(70, 65, 300, 21));

    // Eight characters need no more than 344, but the 300 box left over does.
    answer = "Berechng";
    WhenOpen(second, [](TEingabeDialog& d) { PressEnter(d); });
    AskString(ShortPrompt, answer);
    EXPECT_EQ(second.frame.width(), 370);
    EXPECT_EQ(EingabeDialog->Edit->geometry(), QRect(110, 65, 150, 21));
    EXPECT_EQ(second.frame.topLeft(), CentreFor(second.frame));
}

TEST_F(EingabeTest, AskStringReturnsTheEditedText) {
    Seen seen;
    std::string answer = "Venus";
    std::string duringDialog;
    WhenOpen(seen, [&](TEingabeDialog& d) {
        Type(d, QStringLiteral("Mars"));
        // Copied after typing but before Enter: the caller's string must keep its old value until
        // the dialog has closed.
        duringDialog = answer;
        PressEnter(d);
    });
    AskString(runtime::Utf8ToCp1252("Welcher Planet wäre es ? "), answer);

    EXPECT_EQ(seen.text, QStringLiteral("Venus"));
    EXPECT_EQ(duringDialog, "Venus");
    EXPECT_EQ(answer, "Mars");
}

TEST_F(EingabeTest, CaptionIsEingabeOnEveryCall) {
    for (int call = 0; call < 2; ++call) {
        SCOPED_TRACE(call);
        Seen seen;
        WhenOpen(seen, [](TEingabeDialog& d) { PressEnter(d); });
        char answer = 'j';
        AskChar(ShortPrompt, answer);
        EXPECT_EQ(seen.caption, QStringLiteral("Eingabe"));
        // Spoils the caption at the end of a pass, so the second pass succeeds only if the
        // question sets the caption itself and does not rely on what was there.
        EingabeDialog->setWindowTitle(QStringLiteral("String-Eingabe"));
    }
}

enum class Closing { Enter, OKClick, WindowClose };

struct Key {
    int key;
    QString text;
};

struct CharCase {
    const char* what;
    std::vector<Key> keys;
    Closing closing;
    char expected;
};

// The proposed j is selected when the dialog opens, so the first letter typed replaces it, while
// End drops the selection and lets n follow, giving "jn". The last character of the box is the
// answer: "nj" yields j. An empty box has no last character and leaves the caller's variable as it
// was.
TEST_F(EingabeTest, AskCharTakesTheLastCharacter) {
    const Key n{Qt::Key_N, QStringLiteral("n")};
    const Key j{Qt::Key_J, QStringLiteral("j")};
    const Key end{Qt::Key_End, QString()};
    const Key backspace{Qt::Key_Backspace, QString()};
    const CharCase cases[] = {
        {"proposed answer taken with Enter", {}, Closing::Enter, 'j'},
        {"n typed over the selected j", {n}, Closing::Enter, 'n'},
        {"n typed behind the j", {end, n}, Closing::OKClick, 'n'},
        {"nj counts by its last letter", {n, j}, Closing::Enter, 'j'},
        {"emptied box keeps the proposed j", {backspace}, Closing::Enter, 'j'},
        {"closing the window counts as OK", {n}, Closing::WindowClose, 'n'},
    };
    for (const CharCase& c : cases) {
        SCOPED_TRACE(c.what);
        Seen seen;
        WhenOpen(seen, [&c](TEingabeDialog& d) {
            for (const Key& k : c.keys) SendKey(d.focusWidget(), k.key, k.text);
            switch (c.closing) {
                case Closing::Enter: PressEnter(d); break;
                case Closing::OKClick: d.OKBtn->click(); break;
                case Closing::WindowClose: d.close(); break;
            }
        });
        char answer = 'j';
        AskChar(OuterPlanetQuestion, answer);
        // Checked for every row, as the dialog is reused: focus and selection must be set up again
        // even after the previous row ended with a click on OK.
        EXPECT_EQ(seen.focus, EingabeDialog->Edit);
        EXPECT_EQ(seen.selected, QStringLiteral("j"));
        EXPECT_EQ(answer, c.expected);
        EXPECT_FALSE(console::Ending());
    }
}

TEST_F(EingabeTest, KeyboardGoesToTheDialogAndBackToTheMainWindow) {
    Grundfenster->show();
    Grundfenster->activateWindow();
    // Activation arrives through the event loop and not with the call, so it has to be waited for.
    // Without an active main window to begin with, its return at the end would prove nothing.
    ASSERT_TRUE(Eventually([] { return Grundfenster->isActiveWindow(); }));
    bool dialogActive = false;
    Seen seen;
    WhenOpen(seen, [&dialogActive](TEingabeDialog& d) {
        dialogActive = Eventually([&d] { return d.isActiveWindow(); });
        PressEnter(d);
    });
    char answer = 'j';
    AskChar(ShortPrompt, answer);
    EXPECT_TRUE(dialogActive);
    // Else the run-time keys that follow the questions would go nowhere.
    EXPECT_TRUE(Eventually([] { return Grundfenster->isActiveWindow(); }));
    Grundfenster->hide();
}

TEST_F(EingabeTest, TabGoesEditOkCancel) {
    std::vector<QWidget*> order;
    Seen seen;
    WhenOpen(seen, [&order](TEingabeDialog& d) {
        // Each holder of the focus is noted before Tab moves it on, so three rounds record three
        // controls. The third Tab leaves the cancel button, and the dialog is then closed by a
        // click that does not depend on the focus.
        for (int i = 0; i < 3; ++i) {
            order.push_back(d.focusWidget());
            SendKey(d.focusWidget(), Qt::Key_Tab);
        }
        d.OKBtn->click();
    });
    char answer = 'j';
    AskChar(ShortPrompt, answer);
    TEingabeDialog& d = *EingabeDialog;
    EXPECT_EQ(order, (std::vector<QWidget*>{d.Edit, d.OKBtn, d.EscBtn}));
}

TEST_F(EingabeTest, ControlsAsDesigned) {
    TEingabeDialog& d = *EingabeDialog;
    EXPECT_TRUE(d.OKBtn->isDefault());
    EXPECT_EQ(d.OKBtn->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.EscBtn->text(), QStringLiteral("Abbruch"));
    EXPECT_EQ(d.EscBtn->toolTip(), QStringLiteral("Abbruch des Programmes"));
    EXPECT_TRUE(d.OKBtn->toolTip().isEmpty());
    EXPECT_TRUE(d.Label1->alignment().testFlag(Qt::AlignHCenter));
    EXPECT_EQ(d.Label1->font().pixelSize(), 15);
    EXPECT_EQ(d.font().pixelSize(), 11);
    EXPECT_TRUE(d.font().bold() && d.Label1->font().bold());
    for (Qt::WindowType button : {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint,
                                  Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
        EXPECT_FALSE(d.windowFlags().testFlag(button)) << button;
}

// Pixels of an image that pass a test.
int CountPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// Smoothed edges are partly clear; a pixel of alpha 128 or less counts as ground and not as part
// of the glyph.
bool Opaque(QRgb c) {
    return qAlpha(c) > 128;
}
// Green must exceed twice each other channel by more than 40, which rules out greys and near
// blacks: (50, 150, 50) passes with 150 > 140, (200, 200, 200) fails.
bool Greenish(QRgb c) {
    return Opaque(c) && qGreen(c) > 2 * qRed(c) + 40 && qGreen(c) > 2 * qBlue(c) + 40;
}
bool Reddish(QRgb c) {
    return Opaque(c) && qRed(c) > 2 * qGreen(c) + 40 && qRed(c) > 2 * qBlue(c) + 40;
}
bool Blackish(QRgb c) {
    return Opaque(c) && qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40;
}
// Goes by the spread between the strongest and the weakest channel and lets a slight tint pass as
// grey: (120, 128, 130) spreads by 10 and does not count.
bool Coloured(QRgb c) {
    return Opaque(c) &&
           qMax(qRed(c), qMax(qGreen(c), qBlue(c))) - qMin(qRed(c), qMin(qGreen(c), qBlue(c))) > 16;
}

TEST_F(EingabeTest, ButtonGlyphsAndTheirGreyedForms) {
    struct GlyphCase {
        const char* what;
        QPushButton* button;
        int size;
        std::vector<std::function<bool(QRgb)>> mustShow;
    };
    TEingabeDialog& d = *EingabeDialog;
    const GlyphCase cases[] = {
        {"green check mark", d.OKBtn, 18, {Greenish}},
        {"red sign over a black figure", d.EscBtn, 16, {Reddish, Blackish}},
    };
    for (const GlyphCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.button->iconSize(), QSize(c.size, c.size));
        const QImage normal = c.button->icon().pixmap(c.size, QIcon::Normal).toImage();
        const QImage greyed = c.button->icon().pixmap(c.size, QIcon::Disabled).toImage();
        // An icon may return a pixmap of another size than the one asked for. The corner pixels
        // read below need the exact size, so the test stops here if it differs.
        ASSERT_EQ(normal.size(), QSize(c.size, c.size));
        ASSERT_EQ(greyed.size(), QSize(c.size, c.size));
        for (const auto& test : c.mustShow) EXPECT_GT(CountPixels(normal, test), 6);
        // Painted on a clear ground, so the button face shows around it.
        EXPECT_FALSE(Opaque(normal.pixel(0, 0)));
        EXPECT_FALSE(Opaque(normal.pixel(c.size - 1, 0)));
        // Greying must keep the shape: a disabled glyph that had nearly vanished would also be
        // free of colour and pass the next check.
        EXPECT_GT(CountPixels(greyed, Opaque), CountPixels(normal, Opaque) / 2);
        EXPECT_EQ(CountPixels(greyed, Coloured), 0);
    }
}

TEST_F(EingabeTest, WhiteDialogWithBlackLettering) {
    QImage shot;
    Seen seen;
    WhenOpen(seen, [&shot](TEingabeDialog& d) {
        shot = d.grab().toImage();
        PressEnter(d);
    });
    char answer = 'j';
    AskChar(OuterPlanetQuestion, answer);
    ASSERT_FALSE(shot.isNull());
    // The label keeps the geometry of the last question after the dialog has closed, so it still
    // matches the picture taken while it was open.
    const QRect label = EingabeDialog->Label1->geometry();
    EXPECT_EQ(shot.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(shot.width() - 3, shot.height() - 3), qRgb(255, 255, 255));
    EXPECT_GT(CountPixels(shot.copy(label), Blackish), 100);
}

// ---------------------------------------------------------------- the end

// The end of the program stops every event loop for good, so each case runs
// in a process of its own and reports through its exit code and stderr.
class EingabeEndTest : public ::testing::Test {
protected:
    // In this style the child starts the test program afresh and runs only up to its own
    // EXPECT_EXIT, so it inherits no dialog state or flags from tests that ran before.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Escape must close the dialog, mark the program as ending and leave AskString by an exception,
// with the caller's answer untouched. The child always exits with 0 once it gets this far; the
// verdict lies in the line on stderr. _Exit skips the destructors of static objects.
TEST_F(EingabeEndTest, EscEndsTheProgramOutOfAskString) {
    EXPECT_EXIT(
        {
            Seen seen;
            WhenOpen(seen, [](TEingabeDialog& d) { SendKey(d.focusWidget(), Qt::Key_Escape); });
            std::string answer = "j";
            bool thrown = false;
            try {
                AskString(ShortPrompt, answer);
            } catch (const console::ProgramEnd&) {
                thrown = true;
            }
            std::fprintf(stderr, "thrown=%d ending=%d open=%d answer=%s\n", thrown, console::Ending(),
                         EingabeDialog->isVisible(), answer.c_str());
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "thrown=1 ending=1 open=0 answer=j");
}

// Becomes true only if AskChar returns normally to AskOnce; it has to stay false when the question
// ends the program.
bool AfterQuestion = false;

// A set-up as the program runs it: one question asked from inside a tick.
void AskOnce() {
    static bool asked = false;
    if (asked) return;
    // Set before the question, so that a tick arriving while the dialog is still open returns at
    // once and does not ask again.
    asked = true;
    char answer = 'j';
    AskChar(OuterPlanetQuestion, answer);
    AfterQuestion = true;
}

// Here the exit code is itself checked: it is what QApplication::exec returned, so the click must
// make the main loop finish with 0. "after=0" shows that nothing behind the question in AskOnce
// ran, and "open=1" that the dialog had really appeared.
TEST_F(EingabeEndTest, AbbruchInsideATickEndsTheRunWithCodeZero) {
    EXPECT_EXIT(
        {
            Seen seen;
            WhenOpen(seen, [](TEingabeDialog& d) { d.EscBtn->click(); });
            TickProcedure = AskOnce;
            const int rc = QApplication::exec();
            std::fprintf(stderr, "open=%d after=%d\n", seen.open, AfterQuestion);
            std::_Exit(rc);
        },
        ::testing::ExitedWithCode(0), "open=1 after=0");
}

}  // namespace
