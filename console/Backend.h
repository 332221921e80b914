// The drivers' face of the console: what a window system must provide, and
// what it may call. The program's face is FensterGraf.h.
//
// Each window system is one folder, backends/<name>/, standing on the
// console. It fills one Backend record and defines LinkedBackend() to hand
// it out; the build links exactly one such folder into a program
// (backends/CMakeLists.txt picks which). To add a window system, copy
// backends/headless/ and fill in the entries below.
//
// Texts cross this interface as Windows-1252 bytes, but for the messages.
#pragma once

#include "console/FensterGraf.h"

#include <chrono>
#include <string>

namespace console {

// A key press as the console's keyboard sees it, whatever window system
// reported it: the key's identity for the keys without a character
// (console/KeyCodes.h), the set of modifier keys, and the typed characters.
struct KeyPress {
    int key = 0;        // console::keys::KeyId
    int shift = 0;      // console::keys::ShiftFlag bits
    std::string chars;  // Windows-1252 bytes the key typed
    bool repeat = false;  // the key is held down and the window system repeats it
};

// What a window system provides. Every entry is set.
struct Backend {
    // Runs the program's window until the program ends and returns the exit
    // code: makes the main window with the console's surface the size of
    // the screen (CreateConsole), and the input dialog; calls init once both
    // exist; then shows the window full screen and lets the ticks run
    // (RunTick about every millisecond).
    int (*runWindow)(void (*init)());
    // Brings what the surface has been painted with since the last call to
    // the window: soon, after the current tick (now false), or before returning.
    void (*showFrame)(bool now);
    // Whether the main window has the keyboard: it is the active window and
    // no dialog of the program is open over it.
    bool (*mainWindowActive)();
    // A message of the program in a modal box captioned with ProgramName;
    // returns when the user has closed it. The text is UTF-8, not
    // Windows-1252: messages name files by the bytes of their names.
    void (*showMessage)(const std::string& text);
    // The input dialog (console/Eingabe.h lays it out): shows the prompt
    // with the answer proposed and returns once the user has answered, with
    // the edited text in answer. A cancel shows in Ending().
    void (*askLine)(const std::string& prompt, std::string& answer);
    // Holds the program for the span after the frame has been shown (at
    // least that long); nothing of the program runs meanwhile and keys wait
    // in order.
    void (*holdFor)(std::chrono::microseconds span);
    // A file the program has just written for the user: the desktop leaves
    // it where it is, the browser offers it as a download.
    void (*offerFile)(const std::string& path);
    // Leaves every running event loop (modal ones included), so that
    // runWindow returns; code after the call still runs.
    void (*leaveEventLoops)();
    // Whether a file offered under this name (UTF-8, no folder) reaches the
    // user under that very name: every name the file system takes on the
    // desktop; a browser's download changes some characters.
    bool (*keepsFileName)(const std::string& name);
};

// The backend of the folder a program links; each backends/<name>/ defines it.
const Backend& LinkedBackend();

// Makes backend the window system the console talks to. Until a program
// installs one, the console has none (NoWindow).
void InstallBackend(const Backend& backend);
const Backend& InstalledBackend();

// No window at all: runWindow fails at once, frames go nowhere, the window
// counts as active, a question keeps its proposed answer, a message goes to
// standard error, a hold returns at once. What a backend starts from.
const Backend& NoWindow();

}  // namespace console

// What a backend calls of the console.

// As the main window is made and destroyed: the surface, the screen's size.
void CreateConsole(int width, int height);
void DestroyConsole();
// One tick: the tick procedure, with every error shown to the user in a
// message box (an error's what() is UTF-8 throughout the program); the
// program's end passes through quietly.
void RunTick();
// Keyboard handlers: a key going down (its identity and modifier set, see
// console/KeyCodes.h) and a typed Windows-1252 character.
void OnKeyDown(int key, int shift);
void OnKeyPressed(unsigned char key);
// Ctrl+C, which ends the program from the main window and from an error box.
bool IsEndKey(int key, int shift);
// A whole key press as a backend reports it: the key going down, then the
// characters it typed, unless the key ended the program. Every backend
// delivers its keys through this, so that they all give the same codes.
// A repeat of a held key adds nothing while the codes of its last press
// still wait at the end of the buffer: the program takes the codes of a
// held key as fast as it can use them, stops when the key is let go, and a
// later key is not lost behind a buffer full of repeats.
void DeliverKey(const console::KeyPress& press);
// Gives window and surface another size (tests, odd screens, a new screen).
void ResizeConsole(int width, int height);
// The screen's size has changed and the window follows it: the surface
// takes the new size and the program is told (LayoutProcedure).
void ScreenResized(int width, int height);
