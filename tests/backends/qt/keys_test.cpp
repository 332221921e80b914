// The keyboard: Qt key events through the main window into KeyBuffer, the
// buffer's limit, and reading it back.
#include "backends/qt/Grundfenster.h"
#include "backends/qt/KeyTranslation.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/KeyCodes.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sends key presses through the main window, or straight to the handlers behind it, and compares
// what lands in KeyBuffer, a global string with one byte per code. Delivery is synchronous, so the
// codes can be read as soon as the press returns. The buffer is emptied around each test, and
// between rows where a test runs a table. Other tests look at the translation of an event on its
// own, at the limit of 255 codes, at the repeats of a held key and at reading the codes back,
// oldest first.
class Keys : public ::testing::Test {
protected:
    void SetUp() override { KeyBuffer.clear(); }
    void TearDown() override { KeyBuffer.clear(); }

    // Delivers a key press to the main window the way the window system does.
    static void Press(int qtKey, Qt::KeyboardModifiers mods, const QString& text) {
        // The text is given apart from the key because the window system reports it separately;
        // the tables use this to pair a key with any text, or with none.
        QKeyEvent ev(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(Grundfenster, &ev);
    }

    static std::vector<int> Codes() {
        std::vector<int> codes;
        // Where char is signed, the byte E4 would otherwise come out as -28 and not as 228.
        for (char c : KeyBuffer) codes.push_back(static_cast<unsigned char>(c));
        return codes;
    }
};

struct KeyCase {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    QString text;
    // Expected buffer content in order; an empty list means that the press must add nothing.
    std::vector<int> codes;
};

// In these tests the bare names are Qt's modifiers; the program's own shift bits are written out
// as console::keys::Shift and so on.
const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// Shift adds 27 to a function key's number, so Shift+F3 gives 30, while Ctrl or Alt silences it;
// the arrows ignore modifiers. Enter must give 23 and not its text's byte 13, which is the code of
// Left. Some codes are shared: Ctrl+A gives 1 just as F1 does. Plain Ctrl+C has no row, since it
// ends the program for the whole process.
TEST_F(Keys, EachKindOfKeyGivesItsCode) {
    const KeyCase cases[] = {
        {"F1", Qt::Key_F1, None, "", {1}},
        {"F3", Qt::Key_F3, None, "", {3}},
        {"F12", Qt::Key_F12, None, "", {12}},
        {"Shift+F1", Qt::Key_F1, Shift, "", {28}},
        {"Shift+F3", Qt::Key_F3, Shift, "", {30}},
        {"Shift+F12", Qt::Key_F12, Shift, "", {39}},
        {"Ctrl+F3", Qt::Key_F3, Ctrl, "", {}},
        {"Alt+F3", Qt::Key_F3, Alt, "", {}},
        {"Shift+Ctrl+F3", Qt::Key_F3, Shift | Ctrl, "", {}},
        {"Shift+Alt+F3", Qt::Key_F3, Shift | Alt, "", {}},
        {"Left", Qt::Key_Left, None, "", {13}},
        {"Shift+Left", Qt::Key_Left, Shift, "", {13}},
        {"Ctrl+Left", Qt::Key_Left, Ctrl, "", {13}},
        {"Ctrl+Shift+Right", Qt::Key_Right, Ctrl | Shift, "", {14}},
        {"Alt+Up", Qt::Key_Up, Alt, "", {15}},
        {"keypad Down", Qt::Key_Down, Qt::KeypadModifier, "", {16}},
        {"Home", Qt::Key_Home, None, "", {17}},
        {"End", Qt::Key_End, Ctrl, "", {18}},
        {"PageUp", Qt::Key_PageUp, None, "", {19}},
        {"PageDown", Qt::Key_PageDown, Shift, "", {20}},
        {"Insert", Qt::Key_Insert, None, "", {21}},
        // X11 gives Delete the text DEL; the key still yields one code.
        {"Delete", Qt::Key_Delete, None, "\x7f", {22}},
        {"Enter", Qt::Key_Return, None, "\r", {23}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", {23}},
        {"Shift+Enter", Qt::Key_Return, Shift, "\r", {23}},
        {"Esc", Qt::Key_Escape, None, "\x1b", {27}},
        {"a", Qt::Key_A, None, "a", {97}},
        {"Shift+a", Qt::Key_A, Shift, "A", {65}},
        {"c", Qt::Key_C, None, "c", {99}},
        {"Alt+c", Qt::Key_C, Alt, "c", {99}},
        {"space", Qt::Key_Space, None, " ", {32}},
        {"keypad 5", Qt::Key_5, Qt::KeypadModifier, "5", {53}},
        {"Backspace", Qt::Key_Backspace, None, "\b", {8}},
        {"Tab", Qt::Key_Tab, None, "\t", {9}},
        {"\xc3\xa4", Qt::Key_Adiaeresis, None, QString::fromUtf8("\xc3\xa4"), {228}},
        {"Euro", Qt::Key_unknown, None, QString::fromUtf8("\xe2\x82\xac"), {128}},
        {"Omega, outside Windows-1252", Qt::Key_unknown, None, QString::fromUtf8("\xce\xa9"), {}},
        {"Ctrl+A", Qt::Key_A, Ctrl, "\x01", {1}},
        {"Ctrl+N", Qt::Key_N, Ctrl, "\x0e", {14}},
        {"Ctrl+Shift+C", Qt::Key_C, Ctrl | Shift, "\x03", {3}},
        {"Ctrl+Alt+C", Qt::Key_C, Ctrl | Alt, "\x03", {3}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBuffer.clear();
        Press(c.qtKey, c.mods, c.text);
        EXPECT_EQ(Codes(), c.codes);
        // The end cannot be taken back within a process, so the test stops here and does not judge
        // further rows in that state.
        ASSERT_FALSE(console::Ending());
    }
}

// The same table rows, one level down: what the window hands to the handlers.
// Keys whose character X11 reports in its own way.
TEST_F(Keys, ShiftTabTypesATabAndNoKeyGivesZero) {
    // NextKey returns 0 for an empty buffer, so a stored NUL could not be told from no key at all.
    // It is left out wherever it occurs: "a", NUL, "b" gives just two codes. The length 3 is
    // passed because the NUL would otherwise end the string early.
    const KeyCase cases[] = {
        {"Tab", Qt::Key_Tab, None, QStringLiteral("\t"), {9}},
        // X11 names Shift+Tab ISO_Left_Tab and gives it no text.
        {"Shift+Tab", Qt::Key_Backtab, Shift, QString(), {9}},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, Shift | Ctrl, QString(), {9}},
        // Should a system give the Tab's text as well, it still is one code.
        {"Shift+Tab with text", Qt::Key_Backtab, Shift, QStringLiteral("\t"), {9}},
        {"Ctrl+Space", Qt::Key_Space, Ctrl, QString(QChar(0)), {}},
        {"Ctrl+@", Qt::Key_At, Ctrl | Shift, QString(QChar(0)), {}},
        {"NUL between characters", Qt::Key_unknown, None, QString::fromUtf16(u"a\0b", 3), {'a', 'b'}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        KeyBuffer.clear();
        Press(c.qtKey, c.mods, c.text);
        EXPECT_EQ(Codes(), c.codes);
    }
}

TEST_F(Keys, TranslateKeySeparatesKeyModifiersAndCharacters) {
    {
        // F3 is expected as F1 + 2, as the function keys' codes follow one another. All three
        // modifiers must arrive together as bits of one value.
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_F3, Shift | Ctrl | Alt);
        const console::KeyPress k = backends::qt::TranslateKey(ev);
        EXPECT_EQ(k.key, console::keys::F1 + 2);
        EXPECT_EQ(k.shift, console::keys::Shift | console::keys::Ctrl | console::keys::Alt);
        EXPECT_EQ(k.chars, "");
    }
    {
        // The DEL text is dropped during translation; otherwise the press would carry both a key
        // and a character and could yield two codes.
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_Delete, None, "\x7f");
        const console::KeyPress k = backends::qt::TranslateKey(ev);
        EXPECT_EQ(k.key, console::keys::Delete);
        EXPECT_EQ(k.chars, "");
    }
    {
        // Ctrl+C can be tried here because the event is only translated and reaches neither the
        // window nor the handlers.
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_C, Ctrl, "\x03");
        const console::KeyPress k = backends::qt::TranslateKey(ev);
        EXPECT_EQ(k.key, console::keys::C);
        EXPECT_EQ(k.shift, console::keys::Ctrl);
    }
    {
        // One event may carry several characters; each becomes one Windows-1252 byte, here E4 for
        // the umlaut and 80 for the euro sign.
        QKeyEvent ev(QEvent::KeyPress, Qt::Key_unknown, None, QString::fromUtf8("\xc3\xa4\xe2\x82\xac"));
        EXPECT_EQ(backends::qt::TranslateKey(ev).chars, "\xe4\x80");
    }
}

TEST_F(Keys, FullBufferDropsUntilOneCodeIsTaken) {
    // Neighbouring letters differ, so a code lost or shifted inside the buffer would show in the
    // comparison with `full`.
    for (int i = 0; i < 255; ++i) OnKeyPressed(static_cast<unsigned char>('a' + i % 26));
    ASSERT_EQ(KeyBuffer.size(), 255u);
    const std::string full = KeyBuffer;

    // Four ways in, by key and by character, through the window and directly: each must respect
    // the limit. The new code is dropped, never an old one pushed out.
    Press(Qt::Key_F1, None, "");
    Press(Qt::Key_X, None, "x");
    OnKeyDown(console::keys::Left, 0);
    OnKeyPressed('y');
    EXPECT_EQ(KeyBuffer, full);

    // Taking one code frees exactly one place. F2 fills it with code 2, which brings the size back
    // to 255, and the x after it is dropped again.
    EXPECT_EQ(NextKey(), 'a');
    Press(Qt::Key_F2, None, "");
    EXPECT_EQ(KeyBuffer.size(), 255u);
    EXPECT_EQ(KeyBuffer.back(), '\x02');
    Press(Qt::Key_X, None, "x");
    EXPECT_EQ(KeyBuffer.size(), 255u);
    EXPECT_EQ(KeyBuffer.back(), '\x02');
}

// X repeats a held key as a release and a press of the same moment; Qt
// marks such a press as a repeat only when both came in together. Either
// way it adds nothing while the key's code still waits at the buffer's end.
TEST_F(Keys, AHeldKeysRepeatsWaitOnceAtTheEnd) {
    // Only type, time and the repeat mark vary; key and native scan code stay the same, so the
    // events count as coming from one key.
    const auto send = [](QEvent::Type type, quint64 time, bool markedRepeat) {
        QKeyEvent ev(type, Qt::Key_Left, None, 113, 0, 0, QString(), markedRepeat);
        ev.setTimestamp(time);
        QCoreApplication::sendEvent(Grundfenster, &ev);
    };
    send(QEvent::KeyPress, 1000, false);
    // Six pairs from 1150 to 1275, release and press at the same time and without Qt's mark: only
    // the equal times show them to be repeats.
    for (quint64 t = 1150; t < 1300; t += 25) {
        send(QEvent::KeyRelease, t, false);
        send(QEvent::KeyPress, t, false);
    }
    send(QEvent::KeyPress, 1300, true);
    EXPECT_EQ(Codes(), (std::vector<int>{13})) << "repeats, known by their time or marked by Qt";
    // This release lies 90 before the next press, so that press is a new one and adds a second 13
    // although the first still waits at the end.
    send(QEvent::KeyRelease, 1310, false);
    send(QEvent::KeyPress, 1400, false);
    EXPECT_EQ(Codes(), (std::vector<int>{13, 13})) << "a new press of the key";
}

TEST_F(Keys, NextKeyTakesTheOldestAndGivesZeroWhenEmpty) {
    EXPECT_FALSE(KeyAvailable());
    // Reading an empty buffer is allowed: it gives 0 and leaves the buffer empty.
    EXPECT_EQ(NextKey(), 0);
    EXPECT_TRUE(KeyBuffer.empty());

    Press(Qt::Key_A, None, "a");
    Press(Qt::Key_B, None, "b");
    OnKeyPressed(228);  // above 127: must not come out negative
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(NextKey(), 'a');
    EXPECT_EQ(KeyBuffer, "b\xe4");
    EXPECT_EQ(NextKey(), 'b');
    EXPECT_TRUE(KeyAvailable());
    EXPECT_EQ(NextKey(), 228);
    EXPECT_FALSE(KeyAvailable());
    EXPECT_EQ(NextKey(), 0);
}

}  // namespace
