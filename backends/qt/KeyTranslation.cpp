/*
 * Turns a Qt key event into a key code, modifier bits and the Windows-1252 characters it types.
 * The code is found first, because it settles whether the event's text is read at all.
 */
#include "backends/qt/KeyTranslation.h"

#include "console/KeyCodes.h"
#include "runtime/Cp1252.h"

#include <QKeyEvent>

namespace backends::qt {

namespace {

int KeyOf(int qtKey) {
    // Both ranges run consecutively, so Key_F3 becomes F1 + 2.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + console::keys::FunctionKeys)
        return console::keys::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Left: return console::keys::Left;
        case Qt::Key_Right: return console::keys::Right;
        case Qt::Key_Up: return console::keys::Up;
        case Qt::Key_Down: return console::keys::Down;
        case Qt::Key_Home: return console::keys::Home;
        case Qt::Key_End: return console::keys::End;
        case Qt::Key_PageUp: return console::keys::PageUp;
        case Qt::Key_PageDown: return console::keys::PageDown;
        case Qt::Key_Insert: return console::keys::Insert;
        case Qt::Key_Delete: return console::keys::Delete;
        // The one named key whose text is still delivered: TranslateKey exempts it from its early
        // return.
        case Qt::Key_C: return console::keys::C;
        // Other does not mean ignored: letters and digits land here and go on to deliver their
        // text.
        default: return console::keys::Other;
    }
}

}  // namespace

console::KeyPress TranslateKey(const QKeyEvent& event) {
    console::KeyPress k;
    k.key = KeyOf(event.key());
    k.repeat = event.isAutoRepeat();
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier) k.shift |= console::keys::Shift;
    if (m & Qt::ControlModifier) k.shift |= console::keys::Ctrl;
    if (m & Qt::AltModifier) k.shift |= console::keys::Alt;
    // Keys of the key-down table type nothing, though X11 gives Delete a text.
    if (k.key != console::keys::Other && k.key != console::keys::C) return k;
    // X11 gives Shift+Tab (ISO_Left_Tab) no text; the key still types a Tab.
    if (event.key() == Qt::Key_Backtab) {
        k.chars = "\t";
        return k;
    }
    const QString text = event.text();
    // UCS-4 joins surrogate pairs, so each character is looked up once and whole.
    for (char32_t u : text.toUcs4()) {
        unsigned char b = 0;
        // A character the code page lacks is dropped, not replaced; the press may then carry no
        // characters.
        if (runtime::ToCp1252(u, b)) k.chars.push_back(char(b));
    }
    return k;
}

}  // namespace backends::qt
