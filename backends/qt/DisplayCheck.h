// Whether the program has a display it can show itself on. Without one Qt
// ends the process with an English text and an abort (exit 134, perhaps a
// core file in the snapshot folder); a display of 256 colours crashes it
// later. Both end here instead, in German on standard error, exit code 1.
#pragma once

namespace backends::qt {

// The exit code of a start without a usable display: that of every other failure.
inline constexpr int FailedStart = 1;

// Before the application object: a display that Qt cannot open ends the
// process while it is made. Qt's own start-up warnings are held back until
// DisplayUsable, and dropped if the start fails.
void GuardDisplayStart();
// After it: ends the guard; false, with the reason told, if the screen
// shows fewer colours than the window needs.
bool DisplayUsable();

}  // namespace backends::qt
