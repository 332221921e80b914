// The browser's keydown values against the codes the desktop's keyboard puts
// into the key buffer, and which keys the page keeps from the browser.
#include "backends/web/KeyTranslation.h"
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/ProgramEnd.h"
#include "runtime/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace backends::web;

constexpr int S = BrowserShift, C = BrowserCtrl, A = BrowserAlt, G = BrowserAltGraph, M = BrowserMeta;

// The codes one key press leaves in an empty key buffer, delivered as the
// web platform delivers them.
std::string CodesOf(const char* key, int modifiers) {
    KeyBuffer.clear();
    DeliverKey(TranslateBrowserKey(key, modifiers));
    return KeyBuffer;
}

struct Case {
    const char* key;
    int modifiers;
    std::string codes;
    bool keptFromBrowser;
};

std::string Code(int c) {
    return std::string(1, char(c));
}

const Case Cases[] = {
    // Function keys: alone n, with Shift alone n + 27, otherwise nothing.
    {"F1", 0, Code(1), true},
    {"F3", 0, Code(3), true},
    {"F12", 0, Code(12), true},
    {"F3", S, Code(30), true},
    {"F12", S, Code(39), true},
    {"F3", C, "", false},
    {"F3", A, "", false},
    {"F3", S | C, "", false},
    // F5 and F11 give their codes, and the browser still reloads and goes full screen.
    {"F5", 0, Code(5), false},
    {"F11", 0, Code(11), false},
    {"F13", 0, "", true},
    // The arrows and the block above them whatever the modifiers.
    {"ArrowLeft", 0, Code(13), true},
    {"ArrowLeft", S, Code(13), true},
    {"ArrowLeft", C, Code(13), true},
    {"ArrowLeft", A, Code(13), true},
    {"ArrowRight", C | S, Code(14), true},
    {"ArrowUp", 0, Code(15), true},
    {"ArrowDown", C, Code(16), false},
    {"Home", 0, Code(17), true},
    {"End", 0, Code(18), true},
    {"PageUp", 0, Code(19), true},
    {"PageDown", 0, Code(20), true},
    {"Insert", 0, Code(21), true},
    {"Delete", 0, Code(22), true},
    // Keys that type a control character.
    {"Enter", 0, Code(23), true},
    {"Enter", S, Code(23), true},
    {"Escape", 0, Code(27), true},
    {"Backspace", 0, Code(8), true},
    {"Tab", 0, Code(9), true},
    {"Tab", S, Code(9), true},
    // Characters as Windows-1252 bytes.
    {"p", 0, "p", true},
    {"P", S, "P", true},
    {" ", 0, " ", true},
    {"+", S, "+", true},
    {"-", 0, "-", true},
    {"\xC3\xA4", 0, "\xE4", true},          // ä
    {"\xC3\x9C", S, "\xDC", true},          // Ü
    {"\xC3\x9F", 0, "\xDF", true},          // ß
    {"\xE2\x82\xAC", G, "\x80", true},      // € with AltGr
    {"\xE2\x82\xAC", C | A, "\x80", false},  // € where AltGr is Ctrl+Alt
    {"@", C | A, "@", false},
    {"\xE2\x82\xBD", 0, "", true},  // ₽: not in the code page
    {"?", S, "?", true},
    // Ctrl turns letters and a few signs into control characters.
    {"a", C, Code(1), false},
    {"z", C, Code(26), false},
    // Ctrl+N gives 14 like the right arrow, so the program acts on it.
    {"n", C, Code(14), true},
    {"C", C | S, Code(3), false},
    {"[", C, Code(27), true},
    // Ctrl+2 types NUL, which would read as "no key": it gives nothing.
    {"2", C, "", false},
    {"+", C, "+", true},
    {"-", C, "-", true},
    // Alt leaves the character as it is; the running program acts on these.
    {"p", A, "p", true},
    {"s", A, "s", true},
    {"x", A, "x", false},
    // Meta chords stay the system's.
    {"s", M, "s", false},
    // Names that type nothing.
    {"Shift", S, "", true},
    {"Control", C, "", false},
    {"Dead", 0, "", true},
    {"Unidentified", 0, "", true},
    {"CapsLock", 0, "", true},
};

class BrowserKeys : public ::testing::Test {
protected:
    void SetUp() override { KeyBuffer.clear(); }
    void TearDown() override { KeyBuffer.clear(); }
};

TEST_F(BrowserKeys, GiveTheDesktopsCodes) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(std::string(c.key) + " modifiers " + std::to_string(c.modifiers));
        EXPECT_EQ(CodesOf(c.key, c.modifiers), c.codes);
        EXPECT_FALSE(console::Ending());
        EXPECT_EQ(KeepFromBrowser(c.key, c.modifiers, TranslateBrowserKey(c.key, c.modifiers)), c.keptFromBrowser);
    }
}

// A held key: the browser's repeats add no code while the last one still
// waits at the end of the buffer (an Esc typed after a held arrow key comes
// next, not after hundreds of arrows); a new press adds one.
TEST_F(BrowserKeys, RepeatsOfAHeldKeyDoNotPileUp) {
    constexpr int R = BrowserRepeat;
    DeliverKey(TranslateBrowserKey("ArrowLeft", 0));
    for (int i = 0; i < 5; ++i) DeliverKey(TranslateBrowserKey("ArrowLeft", R));
    EXPECT_EQ(KeyBuffer, Code(13));
    DeliverKey(TranslateBrowserKey("ArrowLeft", 0));
    EXPECT_EQ(KeyBuffer, Code(13) + Code(13));
    KeyBuffer = "x";
    DeliverKey(TranslateBrowserKey("-", R));
    DeliverKey(TranslateBrowserKey("-", R));
    EXPECT_EQ(KeyBuffer, "x-") << "the first repeat after another key counts";
    DeliverKey(TranslateBrowserKey("Escape", 0));
    EXPECT_EQ(KeyBuffer, "x-" + Code(27));
    EXPECT_TRUE(KeepFromBrowser("ArrowLeft", R, TranslateBrowserKey("ArrowLeft", R)));
}

// Ctrl+C alone ends the program and adds nothing; it is kept from the
// browser's copy. The end cannot be undone, so it happens in a child process.
TEST(BrowserCtrlC, EndsTheProgram) {
    for (const char* key : {"c", "C"}) EXPECT_TRUE(KeepFromBrowser(key, C, TranslateBrowserKey(key, C)));
    EXPECT_EXIT(
        {
            const bool nothingAdded = CodesOf("c", C).empty();
            std::exit(nothingAdded && console::Ending() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
