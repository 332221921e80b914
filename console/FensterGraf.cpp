/*
 * Holds the console's shared state: the surface, the screen and character sizes, and the buffer of
 * waiting keys. A backend delivers keys into the buffer and calls RunTick, which runs the
 * program's tick procedure, shows its errors and hands the drawn frame back to the backend. The
 * program takes keys out with NextKey. StartConsole comes first, then CreateConsole, and only then
 * InitConsole, which measures the font on the surface.
 */
#include "console/FensterGraf.h"

#include "console/Backend.h"
#include "console/Hooks.h"
#include "console/KeyCodes.h"
#include "console/ProgramEnd.h"
#include "console/StepPace.h"
#include "runtime/Program.h"
#include "surface/Surface.h"

#include <exception>

std::string ProgramName;
surface::Surface* Canvas = nullptr;
int ScreenWidth = 0, ScreenHeight = 0;
int CharWidth = 0, CharHeight = 0;
std::string KeyBuffer;
bool WaitingForKey = false;

namespace {

constexpr std::size_t KeyBufferLimit = 255;
constexpr surface::ColorValue WindowColor = 0xFFFFFF;

// Once 255 codes wait, further ones are dropped and the oldest are kept.
void AddKey(unsigned char code) {
    if (KeyBuffer.size() < KeyBufferLimit) KeyBuffer.push_back(char(code));
}

}  // namespace

std::string ProgramNameFromPath(const std::string& path) {
    std::string name = path;
    // The folder goes first, so a dot in it does not count: "/opt/v1.2/demo.bin" gives "demo".
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

void StartConsole() {
    ProgramName = ProgramNameFromPath(runtime::ExecutablePath());
    KeyBuffer.clear();
    WaitingForKey = false;
    console::ResetEnd();
    // The hooks are reset here, so a program must set its own procedures after this call.
    SetupProcedure = DoNothing;
    TickProcedure = DoNothing;
    LayoutProcedure = DoNothing;
}

void ShutDownConsole() {
    ProgramName.clear();
    KeyBuffer.clear();
}

void CreateConsole(int width, int height) {
    delete Canvas;
    Canvas = new surface::Surface(width, height);
    // The sizes are read back from the surface, so they agree with what it really has.
    ScreenWidth = Canvas->Width();
    ScreenHeight = Canvas->Height();
}

void DestroyConsole() {
    delete Canvas;
    // The null pointer is what FlushScreen, MainWindowActive and ScreenResized test for.
    Canvas = nullptr;
}

namespace {

// The error box's own event loop keeps delivering ticks; while it is open
// they do nothing, so that a key still waiting cannot open a second box over
// it and the screen behind it stays as the failed tick left it.
bool MessageOpen = false;

void ShowError(const std::string& text) {
    FlushScreen();
    MessageOpen = true;
    console::InstalledBackend().showMessage(text);
    MessageOpen = false;
    console::pace::CountAnew(console::pace::Clock::now());
}

}  // namespace

void RunTick() {
    static const std::string Unexpected = "Unerwarteter Fehler.";
    if (MessageOpen) return;
    // Cleared before every tick, so a true value afterwards was set during that tick.
    WaitingForKey = false;
    console::pace::TickBegins(console::pace::Clock::now());
    // The destructor pairs TickBegins with TickEnds on each way out, including the early return at
    // the program's end.
    struct TickEnd {
        ~TickEnd() { console::pace::TickEnds(); }
    } end;
    try {
        TickProcedure();
    } catch (const console::ProgramEnd&) {
        // Leaves without showing another frame.
        return;
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError(Unexpected);
    }
    FlushScreen();
}

void SetFont(const std::string& /*name*/, int /*size*/, int /*bold*/) {
    // The surface has the one console font; its cell fixes the text grid.
    CharWidth = Canvas->TextWidth("T");
    CharHeight = Canvas->TextHeight("T");
}

void InitConsole(const std::string& name, int size, int bold) {
    SetFont(name, size, bold);
    ClearScreen();
}

// Paints the whole surface white and puts back the brush colour and pen style, so callers keep
// their drawing settings.
void ClearScreen() {
    const surface::ColorValue brush = Canvas->BrushColor();
    const surface::Surface::PenStyle pen = Canvas->GetPenStyle();
    Canvas->SetBrushColor(WindowColor);
    Canvas->SetPenStyle(surface::Surface::PenStyle::Solid);
    Canvas->FillRect(0, 0, ScreenWidth, ScreenHeight);
    Canvas->SetBrushColor(brush);
    Canvas->SetPenStyle(pen);
}

bool MainWindowActive() {
    return Canvas != nullptr && console::InstalledBackend().mainWindowActive();
}

int MaxX() {
    return ScreenWidth - 1;
}

int MaxY() {
    return ScreenHeight - 1;
}

int NextKey() {
    if (KeyBuffer.empty()) return 0;
    // The cast keeps codes above 127 positive, and 0 remains free to mean an empty buffer.
    const int code = static_cast<unsigned char>(KeyBuffer.front());
    KeyBuffer.erase(0, 1);
    return code;
}

bool KeyAvailable() {
    return !KeyBuffer.empty();
}

bool IsEndKey(int key, int shift) {
    return key == console::keys::C && shift == console::keys::Ctrl;
}

void OnKeyDown(int key, int shift) {
    if (IsEndKey(key, shift)) {
        console::RequestEnd();
        return;
    }
    if (key >= console::keys::F1 && key < console::keys::F1 + console::keys::FunctionKeys) {
        const int n = key - console::keys::F1;
        // The third function key has n = 2 and gives CodeF1 + 2. With modifiers other than Shift
        // alone, a function key adds nothing.
        if (shift == 0) AddKey(static_cast<unsigned char>(console::keys::CodeF1 + n));
        if (shift == console::keys::Shift) AddKey(static_cast<unsigned char>(console::keys::CodeShiftF1 + n));
        return;
    }
    // The arrows and the block above them give their codes whatever the modifiers.
    if (key >= console::keys::Left && key <= console::keys::Delete) AddKey(static_cast<unsigned char>(key));
}

void OnKeyPressed(unsigned char key) {
    // NUL (Ctrl+Space) would read as "no key" from NextKey.
    if (key == 0) return;
    AddKey(key == 13 ? console::keys::CodeReturn : key);
}

void DeliverKey(const console::KeyPress& press) {
    const std::size_t before = KeyBuffer.size();
    OnKeyDown(press.key, press.shift);
    // The characters of the key that ended the program are not buffered.
    if (console::Ending()) return;
    for (char c : press.chars) OnKeyPressed(static_cast<unsigned char>(c));
    // Compares the codes just added with the same number before them. If one code waits and a
    // repeat adds it again, before and added are both 1, the two match, and the buffer is cut back
    // to one. With a full buffer added is 0 and nothing is cut.
    const std::size_t added = KeyBuffer.size() - before;
    if (press.repeat && added > 0 && before >= added &&
        KeyBuffer.compare(before - added, added, KeyBuffer, before, added) == 0)
        KeyBuffer.resize(before);
}

void FlushScreen() {
    if (Canvas != nullptr) console::InstalledBackend().showFrame(false);
}

void FlushScreenNow() {
    if (Canvas != nullptr) console::InstalledBackend().showFrame(true);
}

void ResizeConsole(int width, int height) {
    Canvas->Resize(width, height);
    ScreenWidth = Canvas->Width();
    ScreenHeight = Canvas->Height();
}

void ScreenResized(int width, int height) {
    if (Canvas == nullptr || (width == ScreenWidth && height == ScreenHeight)) return;
    // The new size must be in place before LayoutProcedure runs, since the program may read it
    // there.
    ResizeConsole(width, height);
    LayoutProcedure();
}
