// Whether the program has a display it can show itself on, and what the
// user is told when it has none or loses it. Without a display Qt ends the
// process with an English text and an abort (exit 134, perhaps a core file
// in the snapshot folder); a display of 256 colours crashes it later; a
// display that refuses the program gets an English line from the X
// library. All of these end here instead, in German on standard error,
// exit code 1.
#pragma once

namespace backends::qt {

// The exit code of a start without a usable display, and of a display
// lost later: that of every other failure.
inline constexpr int FailedStart = 1;

// Before the application object: asks the X display named by DISPLAY
// whether it lets the program in, and ends the process with the reason if
// not; silences Qt's own messages (backends/qt/QtMessages.h).
void GuardDisplayStart();
// After it: false, with the reason told, if the screen shows fewer colours
// than the window needs.
bool DisplayUsable();

// The process ends with the reason, in German: no display could be opened
// (as Qt's start fails), or the connection to it broke.
[[noreturn]] void NoDisplay();
[[noreturn]] void DisplayLost();

}  // namespace backends::qt
