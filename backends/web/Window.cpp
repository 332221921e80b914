// The window services of the browser: the canvas is the main window, a
// modal element over it the input dialog. The program's ticks run in a loop
// that gives the browser its turn between ticks (backends/web/ProgramClock.h
// says when); the page's events come in only then, as they would between two
// ticks of a desktop timer.
#include "console/Backend.h"

#include "backends/web/Browser.h"
#include "backends/web/DownloadName.h"
#include "backends/web/KeyTranslation.h"
#include "backends/web/ProgramClock.h"
#include "console/Eingabe.h"
#include "console/ProgramEnd.h"
#include "runtime/Cp1252.h"
#include "surface/DialogFont.h"
#include "surface/Surface.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <deque>

namespace backends::web {

namespace {

// A tick starts at most this often, like the desktop's 1 ms timer.
constexpr double TickInterval = 1.0;
// Room for one keydown's key value; longer values are names of no interest.
constexpr int KeyNameSize = 64;
// What the longest edited answer may be, in UTF-8 bytes.
constexpr int AnswerSize = 4096;
// The last codes the keys gave, for a look from the browser.
constexpr std::size_t KeptCodes = 512;

char KeyName[KeyNameSize];
std::deque<console::KeyPress> PendingKeys;
std::string DeliveredCodes;
bool ModalOpen = false;
// The edit box's width as the previous question left it.
int EditWidth = console::eingabe::Edit.width;

// Ticks run, and the milliseconds spent in them working and held, for the
// benchmark and the browser's console.
enum RunStat { TicksRun, MsWorked, MsHeld, RunStatCount };
double Stats[RunStatCount] = {};

ProgramClock Clock;

double RealNow() {
    return emscripten_get_now();
}

void ShowFrame(bool now);

// The keys that came since the last tick, into the key buffer in order.
void DeliverKeys() {
    while (!PendingKeys.empty() && !console::Ending()) {
        const console::KeyPress k = PendingKeys.front();
        PendingKeys.pop_front();
        const std::size_t before = KeyBuffer.size();
        DeliverKey(k);
        if (console::Ending()) break;
        DeliveredCodes.append(KeyBuffer, std::min(before, KeyBuffer.size()));
        if (DeliveredCodes.size() > KeptCodes) DeliveredCodes.erase(0, DeliveredCodes.size() - KeptCodes);
    }
}

bool ScreenSizeChanged() {
    const int w = web_screen_width(), h = web_screen_height();
    return w >= 1 && h >= 1 && (w != ScreenWidth || h != ScreenHeight);
}

void ShowResized() {
    web_set_canvas(ScreenWidth, ScreenHeight);
    ShowFrame(true);
}

// A window of another size is a screen of another size, as on the desktop:
// the scene is laid out anew. Taken between two ticks, where no step is
// half drawn.
void FollowScreen() {
    if (!ScreenSizeChanged()) return;
    ScreenResized(web_screen_width(), web_screen_height());
    ShowResized();
}

// A question comes on the screen as it is now; the set-up that asks it
// lays out its scene afterwards anyway.
void TakeScreenSize() {
    if (!ScreenSizeChanged()) return;
    ResizeConsole(web_screen_width(), web_screen_height());
    ShowResized();
}

int RunWindow(void (*init)()) {
    CreateConsole(std::max(1, web_screen_width()), std::max(1, web_screen_height()));
    web_set_canvas(ScreenWidth, ScreenHeight);
    web_start_keys();
    init();
    while (!console::Ending()) {
        DeliverKeys();
        if (console::Ending()) break;
        FollowScreen();
        const double start = RealNow();
        const double tickStart = ProgramTime(Clock, start);
        const double heldBefore = Stats[MsHeld];
        RunTick();
        ++Stats[TicksRun];
        Stats[MsWorked] += RealNow() - start - (Stats[MsHeld] - heldBefore);
        if (console::Ending()) break;
        // A paused program sleeps until a key or a new screen size comes; the
        // page costs nothing meanwhile.
        if (WaitingForKey && !KeyAvailable() && PendingKeys.empty() && !ScreenSizeChanged())
            web_wait_for_key();
        else
            WaitUntil(Clock, tickStart + TickInterval, RealNow, web_yield);
    }
    ShowFrame(true);
    // The surface goes now; the canvas keeps the last picture.
    web_flush_pixels();
    web_show_end();
    DestroyConsole();
    return 0;
}

// The surface's words are the canvas's RGBA bytes already: the box around
// what changed goes over in one call, which costs the browser far less than
// one call for each damaged rectangle, and only when the browser paints.
void ShowFrame(bool /*now*/) {
    // The browser shows the canvas when it next paints, which is at the next yield either way.
    if (::Canvas == nullptr) return;
    const surface::Rect bounds = ::Canvas->DamageBounds();
    ::Canvas->TakeDamage();
    if (bounds.Empty()) return;
    web_mark_pixels(::Canvas->Row(0), ::Canvas->Width(), ::Canvas->Height(), bounds.left, bounds.top, bounds.width,
                    bounds.height);
}

bool MainWindowActive() {
    return !ModalOpen;
}

void ShowMessage(const std::string& text) {
    ModalOpen = true;
    web_message(ProgramName.c_str(), text.c_str());
    ModalOpen = false;
}

void AskLine(const std::string& prompt, std::string& answer) {
    TakeScreenSize();
    const EingabeLayout l = ComputeEingabeLayout(surface::DialogTextWidth(prompt), int(answer.size()), EditWidth);
    EditWidth = l.EditWidth;
    // The order page.js reads them in.
    const int layout[] = {
        l.DialogWidth,
        (console::eingabe::DesignedWidth - console::eingabe::ClientWidth) / 2,
        console::eingabe::ClientHeight,
        l.EditLeft, console::eingabe::Edit.top, l.EditWidth, console::eingabe::Edit.height,
        l.OKLeft, console::eingabe::OK.top, console::eingabe::OK.width, console::eingabe::OK.height,
        l.EscLeft, console::eingabe::Esc.top, console::eingabe::Esc.width, console::eingabe::Esc.height,
        l.LabelLeft, console::eingabe::Label.top, l.LabelWidth,
        // The designed height fits the original bitmap font; the stand-in's line is taller.
        std::max(console::eingabe::Label.height, surface::DialogTextHeight()),
        console::eingabe::LabelPixels, console::eingabe::ControlPixels,
    };
    static char edited[AnswerSize];
    ModalOpen = true;
    const int ok = web_ask(runtime::Cp1252ToUtf8(prompt).c_str(), runtime::Cp1252ToUtf8(answer).c_str(), layout, edited, AnswerSize);
    ModalOpen = false;
    if (!ok) {
        console::RequestEnd();
        return;
    }
    answer = runtime::Utf8ToCp1252(edited);
}

void HoldFor(std::chrono::microseconds span) {
    const double start = RealNow();
    WaitUntil(Clock, ProgramTime(Clock, start) + double(span.count()) / 1000, RealNow, web_yield);
    Stats[MsHeld] += RealNow() - start;
}

void LeaveEventLoops() {}

void OfferFile(const std::string& path) {
    web_offer_file(path.c_str());
}

}  // namespace

}  // namespace backends::web

const console::Backend& console::LinkedBackend() {
    namespace w = backends::web;
    static const Backend Browser{w::RunWindow, w::ShowFrame, w::MainWindowActive, w::ShowMessage,
                                 w::AskLine,   w::HoldFor,   w::OfferFile,        w::LeaveEventLoops,
                                 w::DownloadKeepsName};
    return Browser;
}

// Called by the page for every keydown while no dialog is open; the key's
// value is in the buffer that web_key_name gives. Returns whether the page
// keeps the key from the browser.
extern "C" EMSCRIPTEN_KEEPALIVE char* web_key_name() {
    return backends::web::KeyName;
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_key_down(int modifiers) {
    using namespace backends::web;
    KeyName[KeyNameSize - 1] = '\0';
    const console::KeyPress k = TranslateBrowserKey(KeyName, modifiers);
    if (!console::Ending()) PendingKeys.push_back(k);
    return KeepFromBrowser(KeyName, modifiers, k) ? 1 : 0;
}

// Ticks run so far, milliseconds worked in them, milliseconds held in them.
extern "C" EMSCRIPTEN_KEEPALIVE const double* web_run_stats() {
    return backends::web::Stats;
}

// The codes the keys have put into the key buffer so far (the last 512), as
// two hex digits each: for the browser's console and the tests.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_key_codes() {
    static std::string hex;
    hex.clear();
    for (unsigned char c : backends::web::DeliveredCodes) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex.c_str();
}
