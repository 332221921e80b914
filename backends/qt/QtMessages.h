// What Qt says on standard error. Its messages are English and meant for
// developers (a missing XDG_RUNTIME_DIR, a plugin's remark), so none of
// them reaches the user; two become the program's own German words: a
// fatal one while the application object is made (no window system could
// be opened), and the warning with which Qt ends the process when the
// connection to the X server breaks (the server ended, the window killed).
// Who asks Qt for its messages with QT_LOGGING_RULES gets them all.
#pragma once

namespace backends::qt {

// Before the application object is made.
void SilenceQt();
// Once it is made: a fatal message no longer means a failed start.
void QtStarted();

}  // namespace backends::qt
