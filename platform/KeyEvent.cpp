/*
 * Reduces a Qt key event to a KeyPress: KeyOf names the key, the modifiers become bits, and the
 * text goes through ToCp1252 one character at a time.
 */
#include "platform/KeyEvent.h"

#include "platform/Cp1252.h"

#include <QKeyEvent>

namespace platform {

namespace {

int KeyOf(int qtKey) {
    // Relies on both enumerations numbering F1 to F12 without gaps: F5 gives 1 + 4 = 5.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return KeyF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Left: return KeyLeft;
        case Qt::Key_Right: return KeyRight;
        case Qt::Key_Up: return KeyUp;
        case Qt::Key_Down: return KeyDown;
        case Qt::Key_Home: return KeyHome;
        case Qt::Key_End: return KeyEnd;
        case Qt::Key_PageUp: return KeyPageUp;
        case Qt::Key_PageDown: return KeyPageDown;
        case Qt::Key_Insert: return KeyInsert;
        case Qt::Key_Delete: return KeyDelete;
        // C is named although it types a character, so that a caller can recognise it together
        // with CtrlKey.
        case Qt::Key_C: return KeyC;
        default: return KeyOther;
    }
}

}  // namespace

KeyPress TranslateKey(const QKeyEvent& event) {
    KeyPress k;
    k.key = KeyOf(event.key());
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier) k.shift |= ShiftKey;
    if (m & Qt::ControlModifier) k.shift |= CtrlKey;
    if (m & Qt::AltModifier) k.shift |= AltKey;
    // Keys of the key-down table type nothing, though X11 gives Delete a text.
    if (k.key != KeyOther && k.key != KeyC) return k;
    const QString text = event.text();
    for (char32_t u : text.toUcs4()) {
        unsigned char b = 0;
        // A character the code page lacks is dropped, so chars may stay empty.
        if (ToCp1252(u, b)) k.chars.push_back(char(b));
    }
    return k;
}

}  // namespace platform
