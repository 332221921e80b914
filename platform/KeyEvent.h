// A Qt key event as the console's keyboard sees it: the key's identity for
// the keys without a character, the set of modifier keys, and the typed
// characters as Windows-1252 bytes.
#pragma once

#include <string>

class QKeyEvent;

namespace platform {

enum KeyId {
    KeyOther = 0,
    KeyF1 = 1,  // KeyF1 + n - 1 is Fn, up to F12
    KeyLeft = 13,
    KeyRight,
    KeyUp,
    KeyDown,
    KeyHome,
    KeyEnd,
    KeyPageUp,
    KeyPageDown,
    KeyInsert,
    KeyDelete,
    KeyC = 100,
};

enum ShiftFlag { ShiftKey = 1, CtrlKey = 2, AltKey = 4 };

struct KeyPress {
    int key = KeyOther;
    int shift = 0;      // ShiftFlag bits
    std::string chars;  // Windows-1252 bytes the key typed
};

KeyPress TranslateKey(const QKeyEvent& event);

}  // namespace platform
