#include "backends/qt/KeyTranslation.h"

#include "console/KeyCodes.h"
#include "runtime/Cp1252.h"

#include <QKeyEvent>

namespace backends::qt {

namespace {

int KeyOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + keys::FunctionKeys)
        return keys::F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Left: return keys::Left;
        case Qt::Key_Right: return keys::Right;
        case Qt::Key_Up: return keys::Up;
        case Qt::Key_Down: return keys::Down;
        case Qt::Key_Home: return keys::Home;
        case Qt::Key_End: return keys::End;
        case Qt::Key_PageUp: return keys::PageUp;
        case Qt::Key_PageDown: return keys::PageDown;
        case Qt::Key_Insert: return keys::Insert;
        case Qt::Key_Delete: return keys::Delete;
        case Qt::Key_C: return keys::C;
        default: return keys::Other;
    }
}

}  // namespace

console::KeyPress TranslateKey(const QKeyEvent& event) {
    console::KeyPress k;
    k.key = KeyOf(event.key());
    const Qt::KeyboardModifiers m = event.modifiers();
    if (m & Qt::ShiftModifier) k.shift |= keys::Shift;
    if (m & Qt::ControlModifier) k.shift |= keys::Ctrl;
    if (m & Qt::AltModifier) k.shift |= keys::Alt;
    // Keys of the key-down table type nothing, though X11 gives Delete a text.
    if (k.key != keys::Other && k.key != keys::C) return k;
    // X11 gives Shift+Tab (ISO_Left_Tab) no text; the key still types a Tab.
    if (event.key() == Qt::Key_Backtab) {
        k.chars = "\t";
        return k;
    }
    const QString text = event.text();
    for (char32_t u : text.toUcs4()) {
        unsigned char b = 0;
        if (runtime::ToCp1252(u, b)) k.chars.push_back(char(b));
    }
    return k;
}

}  // namespace backends::qt
