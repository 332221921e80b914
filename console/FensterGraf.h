// The console's one window: full screen, borderless, its drawing surface,
// the console font, and the keyboard with its buffer of key codes.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <string>

namespace platform {
class Canvas;
class TickTimer;
}  // namespace platform

class TGrundfenster : public QWidget {
public:
    TGrundfenster();
    ~TGrundfenster() override;

    // Shows the window over the whole screen and gives it the keyboard.
    void ShowFullScreen();
    void OnTimer();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnCreate();

    std::unique_ptr<platform::TickTimer> timer_;
};

extern TGrundfenster* Grundfenster;

extern std::string ProgramName;
extern platform::Canvas* Canvas;
extern int ScreenWidth, ScreenHeight;
extern int CharWidth, CharHeight;
// Pending key codes, oldest first; at most 255.
extern std::string KeyBuffer;

// Start-up and shut-down of the console module.
void StartConsole();
void ShutDownConsole();
// The executable's file name without folder and without extension.
std::string ProgramNameFromPath(const std::string& path);

void InitConsole(const QString& name, int size, int bold);
void SetFont(const QString& name, int size, int bold);
void ClearScreen();
// Whether the main window has the keyboard: it is the active window and no
// modal dialog is open over it (without a window manager X11 may leave the
// main window active under a dialog).
bool MainWindowActive();
int MaxX();
int MaxY();
int NextKey();
bool KeyAvailable();

// Keyboard handlers: a key going down (its identity and modifier set, see
// platform/KeyEvent.h) and a typed Windows-1252 character.
void OnKeyDown(int key, int shift);
void OnKeyPressed(unsigned char key);

// Shows what was drawn: soon (after the tick), or now (before a wait).
void FlushScreen();
void FlushScreenNow();
// Gives window and surface another size (tests and odd screens).
void ResizeConsole(int width, int height);
