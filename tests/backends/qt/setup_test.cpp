// The real set-up with the real input dialog: the intro behind the first
// question, the seven questions and what their answers set, a restart with
// Esc, the command-line presets, and when the set-up must not run at all.
#include "backends/qt/EingabeDialog.h"
#include "backends/qt/Grundfenster.h"
#include "console/Draw.h"
#include "console/Eingabe.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/Palette.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Tick.h"
#include "runtime/Cp1252.h"
#include "runtime/Program.h"
#include "support/FakeArguments.h"
#include "support/Frame.h"
#include "support/qt/QtEvents.h"
#include "surface/Surface.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The questions in the order they are asked, with the answer each proposes.
struct QuestionText {
    // UTF-8 text, so the comparison has to go through QString::fromUtf8.
    const char* prompt;
    char proposed;
};
// The position is the question's number: AllSeven, OrbitSkipped and the asked lists of the answer
// cases index into this table, so a changed order changes the meaning of all of them. The
// proposals read in order give "jjjjjnj", the SetupAnswers string expected after a set-up with
// Enter alone.
const QuestionText Questions[AnswerCount] = {
    {"Soll geozentrisch betrachtet werden (j/n) ? ", 'j'},
    {"Soll die Exzentrizität berücksichtigt werden (j/n) ? ", 'j'},
    {"Soll die Bahnneigung berücksichtigt werden (j/n) ? ", 'j'},
    {"Soll die Bahn gezeichnet werden (j/n) ? ", 'j'},
    {"Soll ein äußerer Planet betrachtet werden (j/n) ? ", 'j'},
    {"Soll nur die ekliptikale Bewegung gezeigt werden (j/n) ? ", 'n'},
    {"Soll kontinuierlich gezeichnet werden (j/n) ? ", 'j'},
};
const std::vector<int> AllSeven = {0, 1, 2, 3, 4, 5, 6};
// Question 3, the orbit, is left out when the first answer is not yes. Its letter in SetupAnswers
// is then expected to be n although nobody typed it.
const std::vector<int> OrbitSkipped = {0, 1, 2, 4, 5, 6};

// PlanetLabel is compared byte by byte as Windows-1252, so the umlaut has to be converted from
// this source's UTF-8. The inner label is plain ASCII and the same in both.
const std::string OuterLabel = runtime::Utf8ToCp1252("Äußerer Planet, z.B. Mars");
const std::string InnerLabel = "Innerer Planet, zB. Venus";

// What one open question showed.
struct Asked {
    QString prompt;
    QString proposed;
    QString caption;
};

// Answers every question that opens while it lives: records what the dialog
// shows, types the next answer's keys and presses Enter. A question beyond
// the answers given is a failure and is accepted as it stands, so that no
// test can hang in the dialog.
class Answering {
public:
    // A timer of 0 ms fires on each pass of whatever event loop is running, including the dialog's
    // own while RunSetup waits in it. The object therefore has to exist before RunSetup is called.
    // Without answers given, any question that opens is a failure.
    explicit Answering(std::vector<QString> answers) : answers_(std::move(answers)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] { Poll(); });
        poll_.start(0);
    }

    std::vector<Asked> asked;
    // Stays as constructed when no question opens, so tests check that it holds pixels before they
    // judge it.
    Frame screenAtFirstQuestion;
    // Runs inside the open dialog of question `duringQuestion` (0-based), before it is answered.
    std::function<void()> during;
    int duringQuestion = 0;

private:
    // Handles one question per call. The number of questions recorded so far is the index of this
    // one, which selects both its answer and the moment for the screen copy and the callback.
    void Poll() {
        TEingabeDialog& d = *EingabeDialog;
        if (!d.isVisible()) return;
        const int n = int(asked.size());
        if (n == 0) screenAtFirstQuestion = CopyFrame();
        // Has to come before the typing, which replaces the proposal in the edit field.
        asked.push_back({d.Label1->text(), d.Edit->text(), d.windowTitle()});
        if (during && n == duringQuestion) during();
        if (std::size_t(n) < answers_.size()) {
            // An empty answer types nothing, so the Enter below accepts the proposal.
            Type(d, answers_[std::size_t(n)]);
        } else {
            ADD_FAILURE() << "unexpected question " << d.Label1->text().toStdString();
        }
        PressEnter(d);
        // A dialog still open would be taken for a further question at the next timeout and use up
        // the next answer, so it is closed by force.
        if (d.isVisible()) {
            ADD_FAILURE() << "Enter left the dialog open";
            d.done(QDialog::Accepted);
        }
    }

    // Declared before the timer and so destroyed after it: no timeout can reach answers that are
    // already gone.
    std::vector<QString> answers_;
    QTimer poll_;
};

std::vector<QString> Enters(int n) {
    return std::vector<QString>(std::size_t(n), QString());
}

// The fields stand in the order of the questions, because the cases fill them by position with
// brace lists.
struct Options {
    bool geocentric, eccentricity, inclination, orbit, outer, eclipticOnly, continuous;
};

void SetAll(const Options& o) {
    Geocentric = o.geocentric;
    WithEccentricity = o.eccentricity;
    WithInclination = o.inclination;
    DrawOrbit = o.orbit;
    OuterPlanet = o.outer;
    EclipticOnly = o.eclipticOnly;
    Continuous = o.continuous;
}

// Gives a starting state in which each flag is wrong. An option that RunSetup forgot to set would
// keep the wrong value and show up in ExpectOptions.
Options Opposite(const Options& o) {
    return {!o.geocentric, !o.eccentricity, !o.inclination, !o.orbit,
            !o.outer,      !o.eclipticOnly, !o.continuous};
}

void ExpectOptions(const Options& o) {
    EXPECT_EQ(Geocentric, o.geocentric);
    EXPECT_EQ(WithEccentricity, o.eccentricity);
    EXPECT_EQ(WithInclination, o.inclination);
    EXPECT_EQ(DrawOrbit, o.orbit);
    EXPECT_EQ(OuterPlanet, o.outer);
    EXPECT_EQ(EclipticOnly, o.eclipticOnly);
    EXPECT_EQ(Continuous, o.continuous);
}

// Takes exactly AnswerCount characters, so the result does not depend on a terminating zero after
// the array.
std::string Answers() {
    return std::string(SetupAnswers, AnswerCount);
}

// Compares what was shown with the table rows named by the expected indices. A wrong count leaves
// this helper before the loop could read past the end of the asked list, but the calling test goes
// on.
void ExpectQuestions(const std::vector<Asked>& asked, const std::vector<int>& expected) {
    ASSERT_EQ(asked.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const QuestionText& q = Questions[expected[i]];
        SCOPED_TRACE(q.prompt);
        EXPECT_EQ(asked[i].prompt, QString::fromUtf8(q.prompt));
        EXPECT_EQ(asked[i].proposed, QString(QLatin1Char(q.proposed)));
        EXPECT_EQ(asked[i].caption, QStringLiteral("Eingabe"));
    }
}

// Looks at the rows from top downwards, so that a caller can leave out rows where the intro may
// stand.
bool AllWhite(const Frame& frame, int top = 0) {
    for (int y = top; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.Pixel(x, y) != 0xFFFFFFu) return false;
    return true;
}

// Each test starts with the program's first set-up ahead: the main window
// shown and active, nothing set up, no command line.
class SetupTest : public ::testing::Test {
protected:
    // The wait for activation matters: RunSetup does nothing while another window is active, and
    // the tests would then see no question at all.
    void SetUp() override {
        // With no arguments the set-up asks its questions; a command-line word would preset
        // everything instead.
        runtime::SetArguments(0, nullptr);
        Grundfenster->show();
        Grundfenster->activateWindow();
        ASSERT_TRUE(Eventually([] { return MainWindowActive(); }));
        SetupDone = false;
        Paused = false;
        SingleStep = false;
        KeyBuffer.clear();
        ClearScreen();
    }
    // These are globals that outlive the test. A set-up procedure left in place could open the
    // dialog from a later test's tick, with nothing there to answer it.
    void TearDown() override {
        SetupProcedure = DoNothing;
        SingleStep = false;
        KeyBuffer.clear();
        WaitHolds = true;
    }
};

TEST_F(SetupTest, TheIntroStandsBehindTheFirstQuestion) {
    Answering answering(Enters(7));
    RunSetup();
    const Frame shown = answering.screenAtFirstQuestion;
    ASSERT_FALSE(shown.words.empty());
    EXPECT_EQ(TextCursorX, CharWidth);
    EXPECT_EQ(TextCursorY, 9 * CharHeight) << "eight lines below the first row";

    // The same lines drawn by hand, one text row apart from row 0 on, every
    // line after the first one character in; the credit line's wording is
    // free, so its row is compared by its leading blanks only.
    const std::string title = "Planetenschleifen";
    // The shown frame is a copy, so the canvas can be wiped and reused for the expected picture.
    ClearScreen();
    SetTextAlign(0, 0);
    DrawText(CharWidth, 2 * CharHeight, std::string(26, ' ') + title, Black);
    DrawText(CharWidth, 3 * CharHeight, std::string(26, ' ') + std::string(17, '='), Black);
    DrawText(CharWidth, 6 * CharHeight,
             runtime::Utf8ToCp1252(
                 " Das Programm demonstriert die Erklärung der Planetenschleifen - wahlweise im "
                 "geozentrischen oder im heliozentrischen Weltbild."),
             Black);
    DrawText(CharWidth, 7 * CharHeight,
             runtime::Utf8ToCp1252(
                 " Es kann gewählt werden, ob ein äußerer Planet (Beispiel: Mars) oder ein innerer "
                 "Planet (Beispiel: Venus) betrachtet werden soll."),
             Black);
    const Frame expected = CopyFrame();
    const int creditTop = 3 * CharHeight, creditBottom = 4 * CharHeight;
    int differing = 0;
    for (int y = 0; y < shown.height; ++y) {
        if (y >= creditTop && y < creditBottom) continue;
        for (int x = 0; x < shown.width; ++x) differing += shown.Pixel(x, y) != expected.Pixel(x, y);
    }
    EXPECT_EQ(differing, 0) << "title, underline and description rows";

    // One character in, then 25 blanks, then the credit. The font's advance
    // need not be a whole number of pixels: the blanks are measured, and the
    // first ink may lie a little right of the cell's edge, far less than a blank.
    const int creditStart = CharWidth + Canvas->TextWidth(std::string(25, ' '));
    const int blank = Canvas->TextWidth(" ");
    // The width serves as "no ink found": a row without any ink leaves firstInk at the right edge,
    // where the upper bound below rejects it.
    int firstInk = shown.width, inkAfter = 0;
    for (int y = creditTop; y < creditBottom; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if (shown.Pixel(x, y) == 0xFFFFFFu) continue;
            firstInk = std::min(firstInk, x);
            if (x >= creditStart + blank) ++inkAfter;
        }
    }
    EXPECT_GE(firstInk, creditStart - 1);
    EXPECT_LT(firstInk, creditStart + blank / 2);
    EXPECT_GT(inkAfter, 0) << "a credit of more than one character";
}

TEST_F(SetupTest, AfterTheQuestionsTheScreenIsClearedForTheRun) {
    Answering answering(Enters(7));
    RunSetup();
    ASSERT_FALSE(answering.screenAtFirstQuestion.words.empty());
    EXPECT_FALSE(AllWhite(answering.screenAtFirstQuestion));
    EXPECT_TRUE(AllWhite(CopyFrame())) << "without a command line nothing is drawn before the first step";
}

struct AnswerCase {
    const char* what;
    // One entry for each question asked, not for each option: six when the orbit question is
    // skipped.
    std::vector<QString> typed;
    std::vector<int> asked;
    Options options;
    const char* answers;  // SetupAnswers afterwards
};

TEST_F(SetupTest, EachAnswerSetsItsOwnOption) {
    // With a skipped question the typed answers move up. In "the other alternation" n, j, n, j, n,
    // j go to questions 0, 1, 2, 4, 5 and 6; question 3 becomes n by itself, which gives
    // "njnnjnj". The letters are kept as typed, so J and x appear unchanged in the answers string.
    const AnswerCase cases[] = {
        {"every proposal accepted",
         Enters(7),
         AllSeven,
         {true, true, true, true, true, false, true},
         "jjjjjnj"},
        {"heliocentric: no orbit question",
         {"n", "", "", "", "", ""},
         OrbitSkipped,
         {false, true, true, false, true, false, true},
         "njjnjnj"},
        {"alternating answers reach the right options",
         {"j", "n", "j", "n", "n", "j", "n"},
         AllSeven,
         {true, false, true, false, false, true, false},
         "jnjnnjn"},
        {"the other alternation",
         {"n", "j", "n", "j", "n", "j"},
         OrbitSkipped,
         {false, true, false, false, true, false, true},
         "njnnjnj"},
        {"upper-case J is yes, every other letter no",
         {"J", "N", "x", "J", "J", "J", "y"},
         AllSeven,
         {true, false, false, true, true, true, false},
         "JNxJJJy"},
        {"two letters count by the last one",
         {"jn", "nj", "jn", "nj", "jn", "nj"},
         OrbitSkipped,
         {false, true, false, false, true, false, true},
         "njnnjnj"},
        {"an emptied answer keeps the proposal, j or n",
         std::vector<QString>(7, QStringLiteral("\b")),
         AllSeven,
         {true, true, true, true, true, false, true},
         "jjjjjnj"},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share the same globals, so each starts from flags opposite to its own result
        // and cannot pass on what the case before it left.
        SetAll(Opposite(c.options));
        SetupDone = false;
        // Set so that the check after the run can show that the set-up ends a pause.
        Paused = true;
        Answering answering(c.typed);
        RunSetup();
        ExpectQuestions(answering.asked, c.asked);
        ExpectOptions(c.options);
        EXPECT_EQ(Answers(), c.answers);
        EXPECT_EQ(PlanetLabel, c.options.outer ? OuterLabel : InnerLabel);
        EXPECT_TRUE(SetupDone);
        EXPECT_FALSE(Paused);
        EXPECT_FALSE(SingleStep) << "no question sets single-step mode";
        EXPECT_FALSE(HasParameter);
    }
}

TEST_F(SetupTest, EscInTheRunStartsAgainFromTheDefaults) {
    SetupProcedure = RunSetup;
    WaitHolds = false;
    {
        // Six answers, as the first n skips the orbit question. Together they give "nnnnnjn",
        // which differs from the defaults in all seven places, so the restart below can show that
        // the defaults came back. The block ends this object before the second one is made; two
        // timers would otherwise answer the same dialog.
        Answering answering({"n", "n", "n", "n", "j", "n"});
        Tick();  // the first set-up and its first step
        ASSERT_EQ(answering.asked.size(), 6u);
    }
    ASSERT_TRUE(SetupDone);
    ASSERT_EQ(Answers(), "nnnnnjn");
    Tick();
    Tick();
    ASSERT_FALSE(AllWhite(CopyFrame()));
    // Any number but 0 would do: the restart has to bring it back to 0.
    SnapshotNumber = 4;
    SingleStep = true;

    // The code has to be waiting before the tick, since in single-step mode a tick without a key
    // does not go on.
    KeyBuffer.push_back(char(27));
    Answering answering(Enters(7));
    Tick();
    ExpectQuestions(answering.asked, AllSeven);
    // The intro's text lies above this row, so any ink from here down would be left from the old
    // run.
    EXPECT_TRUE(AllWhite(answering.screenAtFirstQuestion, 8 * CharHeight))
        << "the old run is cleared away before the intro";
    ExpectOptions({true, true, true, true, true, false, true});
    EXPECT_EQ(Answers(), "jjjjjnj");
    EXPECT_EQ(SnapshotNumber, 0);
    EXPECT_TRUE(SingleStep) << "a restart keeps single-step mode";
    EXPECT_TRUE(SetupDone);
}

struct PresetCase {
    std::vector<std::string> words;
    bool geocentric, eccentricity, inclination, outer, singleStep;
    // The world is 6 units high in all cases. Only the word "Berechnung" moves it, by 1.5 upwards,
    // to -1.5 and 4.5; left and right stay at -3 and 3.
    double worldBottom, worldTop;
};

TEST_F(SetupTest, ACommandLineWordPresetsEverythingWithoutAQuestion) {
    // The words are matched with their case: "berechnung" and "mars" turn on nothing, yet they
    // still count as a command line, so no question is asked and the orbit and continuous drawing
    // are on as with the other words.
    const PresetCase cases[] = {
        {{"Marsheliozentrisch"}, false, false, false, true, false, -3, 3},
        {{"Marsgeozentrisch"}, true, false, false, true, false, -3, 3},
        {{"MarsgeozentrischmNeigung"}, true, false, true, true, false, -3, 3},
        {{"MarsgeozentrischexzNeigung"}, true, true, true, true, false, -3, 3},
        {{"MarsBerechnung"}, false, false, false, true, true, -3, 3},
        {{"Berechnung"}, false, false, false, false, true, -1.5, 4.5},
        {{"berechnung"}, false, false, false, false, false, -3, 3},
        {{"mars"}, false, false, false, false, false, -3, 3},
        // Only the first word counts.
        {{"mars", "Marsgeozentrisch"}, false, false, false, false, false, -3, 3},
        {{"Marsgeozentrisch", "Berechnung"}, true, false, false, true, false, -3, 3},
    };
    for (const PresetCase& c : cases) {
        SCOPED_TRACE(c.words.front() + (c.words.size() > 1 ? " " + c.words.back() : std::string()));
        std::vector<std::string> line = c.words;
        // The first argument is the program's name; the words follow it.
        line.insert(line.begin(), "planetenschleifen");
        FakeArguments args(line);
        // Orbit, ecliptic only and continuous are fixed here because a preset is expected to set
        // them to yes, no and yes whatever the word is.
        SetAll({!c.geocentric, !c.eccentricity, !c.inclination, false, !c.outer, true, false});
        SingleStep = !c.singleStep;
        SetupDone = false;
        Paused = true;
        // A letter that is no default, so that "jjjjjnj" afterwards proves the defaults were
        // loaded.
        for (char& a : SetupAnswers) a = 'x';
        Answering answering({});
        RunSetup();
        EXPECT_TRUE(answering.asked.empty()) << "a preset asks nothing";
        EXPECT_TRUE(HasParameter);
        ExpectOptions({c.geocentric, c.eccentricity, c.inclination, true, c.outer, false, true});
        EXPECT_EQ(SingleStep, c.singleStep);
        EXPECT_EQ(PlanetLabel, c.outer ? OuterLabel : InnerLabel);
        EXPECT_EQ(Answers(), "jjjjjnj") << "the defaults are loaded all the same";
        EXPECT_EQ(WorldLeft, -3.0);
        EXPECT_EQ(WorldRight, 3.0);
        EXPECT_EQ(WorldBottom, c.worldBottom);
        EXPECT_EQ(WorldTop, c.worldTop);
        EXPECT_EQ(TextCursorY, 9 * CharHeight) << "the intro is written with a preset too";
        EXPECT_TRUE(SetupDone);
        EXPECT_FALSE(Paused);
    }
}

// What RunSetup would change the moment it ran.
struct Untouched {
    // Gives each value a setting that a set-up would not leave behind, then takes the picture
    // last, so that it includes the line. Has to be built directly before the RunSetup under test.
    Untouched() {
        SetupDone = false;
        HasParameter = true;  // InitDefaults would make it no
        SnapshotNumber = 7;
        PlanetLabel = "vorher";
        StepDelay = 5;
        for (char& a : SetupAnswers) a = 'x';
        SetTextCursor(3, 4);
        // The fixture has cleared the screen, so without some ink a further clearing would go
        // unnoticed.
        DrawLine(10, 10, 200, 10, Black);
        screen = CopyFrame();
    }
    void Expect() const {
        EXPECT_FALSE(SetupDone);
        EXPECT_TRUE(HasParameter);
        EXPECT_EQ(SnapshotNumber, 7);
        EXPECT_EQ(PlanetLabel, "vorher");
        EXPECT_EQ(StepDelay, 5);
        EXPECT_EQ(Answers(), "xxxxxxx");
        EXPECT_EQ(TextCursorX, 3);
        EXPECT_EQ(TextCursorY, 4);
        EXPECT_TRUE(CopyFrame() == screen) << "nothing drawn, nothing cleared";
    }
    Frame screen;
};

TEST_F(SetupTest, NothingHappensWhileAnotherWindowIsActive) {
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(Eventually([&] { return other.isActiveWindow(); }));
    ASSERT_FALSE(Grundfenster->isActiveWindow());
    Untouched before;
    Answering answering({});
    RunSetup();
    RunSetup();
    EXPECT_TRUE(answering.asked.empty());
    before.Expect();
    // Untouched set this global and the fixture does not reset it, so it is put back by hand.
    HasParameter = false;
}

TEST_F(SetupTest, NothingHappensWhileAnotherModalDialogIsOpen) {
    QDialog other(Grundfenster);
    other.setModal(true);
    bool ran = false;
    std::vector<Asked> asked;
    // exec below does not return until the dialog closes, so the checks are queued first and run
    // inside its event loop.
    QTimer::singleShot(0, &other, [&] {
        if (Eventually([&] { return other.isVisible(); })) {
            Untouched before;
            Answering answering({});
            RunSetup();
            // Copied out because the answering object ends with this block, before the test looks
            // at the list.
            asked = answering.asked;
            before.Expect();
            ran = true;
        }
        // Outside the condition, so that exec returns even if the dialog never became visible.
        other.accept();
    });
    other.exec();
    // Without this the empty list below would also pass when the checks had not run.
    EXPECT_TRUE(ran);
    EXPECT_TRUE(asked.empty());
    HasParameter = false;
}

TEST_F(SetupTest, TicksDuringAQuestionDoNotStartASecondSetup) {
    Answering answering(Enters(7));
    char proposedBefore = 0;
    // Question 2 is the inclination. By then the eccentricity has been answered, so its letter can
    // be used as a marker without disturbing the question that is open.
    answering.duringQuestion = 2;
    answering.during = [&proposedBefore] {
        proposedBefore = SetupAnswers[AnswerInclination];
        SetupAnswers[AnswerEccentricity] = 'x';
        // A set-up that did start again would wait in the dialog, which the
        // answering timer, busy right now, cannot close: a fail-safe does.
        auto nested = std::make_shared<bool>(true);
        // The flag is shared because the timer may fire only after the callback has returned. It
        // is false by then, so the late call leaves the rightful question open.
        QTimer::singleShot(0, EingabeDialog, [nested] {
            if (*nested && EingabeDialog->isVisible()) {
                ADD_FAILURE() << "a second set-up opened a question";
                EingabeDialog->done(QDialog::Accepted);
            }
        });
        RunSetup();  // as every tick does while the question is open
        *nested = false;
        EXPECT_EQ(SetupAnswers[AnswerEccentricity], 'x') << "no new defaults";
        // Puts back the answer given by Enter, since the first set-up is still under way and goes
        // on with these letters.
        SetupAnswers[AnswerEccentricity] = 'j';
        EXPECT_FALSE(SetupDone);
    };
    RunSetup();
    // The variable starts at 0, so this also fails if the callback never ran.
    EXPECT_EQ(proposedBefore, 'j');
    ExpectQuestions(answering.asked, AllSeven);
    EXPECT_TRUE(SetupDone);
}

}  // namespace
