// The one table of keys: how a window system names the keys that type no
// character, and the codes the key buffer holds for the keys the program
// acts on.
#pragma once

namespace console::keys {

// A key going down, as the window system reports it, for the keys without a
// character (and C, for Ctrl+C). The arrows and the block above them give
// their own identity as their code.
enum KeyId {
    Other = 0,
    F1 = 1,  // F1 + n - 1 is Fn, up to F12
    FunctionKeys = 12,
    Left = 13,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
    C = 100,
};

// The modifier set of a key going down.
enum ShiftFlag { Shift = 1, Ctrl = 2, Alt = 4 };

// Codes in the key buffer.
constexpr int CodeF1 = 1;        // F1..F12: 1..12
constexpr int CodeShiftF1 = 28;  // Shift+F1..F12: 28..39
constexpr int CodeLeftArrow = Left;
constexpr int CodeRightArrow = Right;
constexpr int CodeReturn = 23;  // Return types 13, which the left arrow has
constexpr int CodeEsc = 27;
constexpr int CodePlus = '+';
constexpr int CodeMinus = '-';
constexpr int CodeE = 'e';
constexpr int CodeP = 'p';
constexpr int CodeS = 's';

// The codes the running program acts on; a browser must not act on them too.
constexpr int RunKeyCodes[] = {CodeLeftArrow, CodeRightArrow, CodeEsc, CodePlus,
                               CodeMinus,     CodeE,          CodeP,   CodeS};

}  // namespace console::keys
