// The console's one window as the program sees it: its drawing surface the
// size of the screen, the console font, and the keyboard with its buffer of
// key codes. The window itself belongs to the platform (platform/Window.h),
// which makes the surface with CreateConsole, hands the keys to DeliverKey
// and runs RunTick about every millisecond.
#pragma once

#include <string>

namespace platform {
class Canvas;
struct KeyPress;
}  // namespace platform

extern std::string ProgramName;
extern platform::Canvas* Canvas;
// The screen's size; the surface and the window have it too. Only
// CreateConsole and ResizeConsole change it.
extern int ScreenWidth, ScreenHeight;
extern int CharWidth, CharHeight;
// Pending key codes, oldest first; at most 255.
extern std::string KeyBuffer;
// Set by a tick that has nothing to do until a key arrives (a pause, a
// single step waiting); the platform may then sleep until the next key.
extern bool WaitingForKey;

// Start-up and shut-down of the console module.
void StartConsole();
void ShutDownConsole();
// The executable's file name without folder and without extension.
std::string ProgramNameFromPath(const std::string& path);

// The platform's window calls these as it is made and destroyed.
void CreateConsole(int width, int height);
void DestroyConsole();
// One tick: the tick procedure, with every error shown to the user in a
// message box; the program's end passes through quietly.
void RunTick();

// Texts are Windows-1252 bytes.
void InitConsole(const std::string& name, int size, int bold);
void SetFont(const std::string& name, int size, int bold);
void ClearScreen();
bool MainWindowActive();
int MaxX();
int MaxY();
int NextKey();
bool KeyAvailable();

// Keyboard handlers: a key going down (its identity and modifier set, see
// console/KeyCodes.h) and a typed Windows-1252 character.
void OnKeyDown(int key, int shift);
// Ctrl+C, which ends the program from the main window and from an error box.
bool IsEndKey(int key, int shift);
void OnKeyPressed(unsigned char key);
// A whole key press as a platform reports it: the key going down, then the
// characters it typed, unless the key ended the program. Every platform
// delivers its keys through this, so that they all give the same codes.
void DeliverKey(const platform::KeyPress& press);

// Shows what was drawn: soon (after the tick), or now (before a wait).
void FlushScreen();
void FlushScreenNow();
// Gives window and surface another size (tests, odd screens, a new screen).
void ResizeConsole(int width, int height);
// The platform calls this when the screen's size has changed and the window
// follows it: the surface takes the new size and the program is told
// (LayoutProcedure).
void ScreenResized(int width, int height);
