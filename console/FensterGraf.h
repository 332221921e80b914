// The console's one window as the program sees it: its drawing surface the
// size of the screen, the console font, and the keyboard with its buffer of
// key codes. The window itself belongs to a window system (console/Backend.h),
// which makes the surface, hands the keys over and runs the ticks.
#pragma once

#include <string>

namespace surface {
class Surface;
}  // namespace surface

extern std::string ProgramName;
extern surface::Surface* Canvas;
// The screen's size; the surface and the window have it too. Only
// CreateConsole and ResizeConsole change it.
extern int ScreenWidth, ScreenHeight;
extern int CharWidth, CharHeight;
// Pending key codes, oldest first; at most 255.
extern std::string KeyBuffer;
// Set by a tick that has nothing to do until a key arrives (a pause, a
// single step waiting); the window system may then sleep until the next key.
extern bool WaitingForKey;

// Start-up and shut-down of the console module.
void StartConsole();
void ShutDownConsole();
// The executable's file name without folder and without extension.
std::string ProgramNameFromPath(const std::string& path);

// Texts are Windows-1252 bytes.
void InitConsole(const std::string& name, int size, int bold);
void SetFont(const std::string& name, int size, int bold);
void ClearScreen();
bool MainWindowActive();
int MaxX();
int MaxY();
int NextKey();
bool KeyAvailable();

// Shows what was drawn: soon (after the tick), or now (before a wait).
void FlushScreen();
void FlushScreenNow();

namespace console {

// Hands the program to the installed window system until it ends (see
// console/Backend.h): init runs once the window and the surface exist.
// Returns the exit code.
int RunWindow(void (*init)());
// A file just written for the user: left where it is, or offered as a download.
void OfferFile(const std::string& path);
// Whether a file offered under this name (UTF-8) reaches the user under it.
bool KeepsFileName(const std::string& name);

}  // namespace console
