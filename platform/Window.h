// What the program needs of a window system. Each platform folder
// (platform/qt, platform/web, platform/headless) implements these once;
// the console and the program call nothing else of it.
//
// Texts cross this interface as Windows-1252 bytes.
#pragma once

#include <string>

namespace platform {

// Runs the program's window until the program ends and returns the exit
// code: makes the main window with the console's surface the size of the
// screen, and the input dialog; calls init once both exist; then shows the
// window full screen and lets the console's ticks run.
int RunWindow(void (*init)());

// Brings what the surface has been painted with since the last call to the
// window: soon, after the current tick (now false), or before returning.
void ShowFrame(bool now);

// Whether the main window has the keyboard: it is the active window and no
// dialog of the program is open over it.
bool MainWindowActive();

// Shows a message of the program in a modal box captioned with the
// program's name (ProgramName, bytes of the file system); returns when the
// user has closed it.
void ShowMessage(const std::string& text);

// The input dialog: shows the prompt with the answer proposed, returns once
// the user has answered, with the edited text in answer. Whether the user
// cancelled shows in Ending().
void AskLine(const std::string& prompt, std::string& answer);

// Holds the program for ms milliseconds after the frame has been shown;
// nothing of the program runs meanwhile and keys wait in order.
void HoldFor(int ms);

// A file the program has just written for the user: the desktop leaves it
// where it is, the browser offers it as a download.
void OfferFile(const std::string& path);

// Leaves every running event loop (modal ones included), so that RunWindow
// returns; code after the call still runs.
void LeaveEventLoops();

}  // namespace platform
