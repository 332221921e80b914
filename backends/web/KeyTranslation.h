// A browser's keydown event as the console's keyboard sees it, and which of
// them the page keeps from the browser. Plain C++: the page hands over the
// event's key value (KeyboardEvent.key, UTF-8) and its modifier state.
#pragma once

#include "console/Backend.h"

#include <string_view>

namespace backends::web {

// The modifier state of a keydown event, as the page packs it.
enum BrowserModifier {
    BrowserShift = 1,
    BrowserCtrl = 2,
    BrowserAlt = 4,
    BrowserAltGraph = 8,
    BrowserMeta = 16,
    // Not a modifier: the key is held down and the browser repeats it.
    BrowserRepeat = 32,
};

console::KeyPress TranslateBrowserKey(std::string_view key, int modifiers);

// Whether the browser must not react to the key itself: every plain key the
// program sees, and the chords whose code the running program acts on
// (Ctrl+C, the arrows, "+" ...). F5 and F11 and the other chords keep their
// meaning in the browser.
bool KeepFromBrowser(std::string_view key, int modifiers, const console::KeyPress& press);

}  // namespace backends::web
