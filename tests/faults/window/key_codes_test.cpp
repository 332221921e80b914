// Keys whose character X11 reports in its own way, from the Qt key event to
// the codes in the key buffer.
#include "console/FensterGraf.h"
#include "platform/qt/KeyTranslation.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Row {
    const char* name;
    int qtKey;
    Qt::KeyboardModifiers mods;
    QString text;
    std::vector<int> codes;
};

std::vector<int> CodesOf(const Row& row) {
    KeyBuffer.clear();
    const QKeyEvent event(QEvent::KeyPress, row.qtKey, row.mods, row.text);
    DeliverKey(platform::TranslateKey(event));
    std::vector<int> codes;
    while (KeyAvailable()) codes.push_back(NextKey());
    return codes;
}

TEST(KeyCodes, ShiftTabTypesATabAndNoKeyGivesZero) {
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    const Row rows[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"), {9}},
        // X11 names Shift+Tab ISO_Left_Tab and gives it no text.
        {"Shift+Tab", Qt::Key_Backtab, shift, QString(), {9}},
        {"Ctrl+Shift+Tab", Qt::Key_Backtab, shift | ctrl, QString(), {9}},
        // Should a system give the Tab's text as well, it still is one code.
        {"Shift+Tab with text", Qt::Key_Backtab, shift, QStringLiteral("\t"), {9}},
        {"Ctrl+Space", Qt::Key_Space, ctrl, QString(QChar(0)), {}},
        {"Ctrl+@", Qt::Key_At, ctrl | shift, QString(QChar(0)), {}},
        {"NUL between characters", Qt::Key_unknown, Qt::NoModifier, QString::fromUtf16(u"a\0b", 3), {'a', 'b'}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CodesOf(row), row.codes);
    }
}

TEST(KeyCodes, ZeroNeverEntersTheBuffer) {
    KeyBuffer.clear();
    OnKeyPressed('a');
    OnKeyPressed(0);
    OnKeyPressed(255);
    EXPECT_EQ(KeyBuffer, std::string("a\xff"));
}

}  // namespace
