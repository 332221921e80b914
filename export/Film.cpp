#include "export/Film.h"

#include "backends/headless/Headless.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/ProgramEnd.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "gif/Animation.h"
#include "gif/GifFile.h"
#include "runtime/Messages.h"
#include "runtime/Program.h"
#include "runtime/Signals.h"
#include "surface/Surface.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

FilmRequest Request;
std::exception_ptr Failure;

// The colours the frames hold, as surface words, in the order first seen;
// a colour's position is its index in the GIF.
std::vector<surface::PixelWord> Colors;
// The surface as colour indices, kept up to date where it was painted.
std::vector<unsigned char> Indices;
int StepsDrawn = 0;
// The surface as the last frame left it, to find what a step changed.
std::vector<surface::PixelWord> Shown;

// A new run of the demonstration: set-up from the preset word, cleared screen.
void StartRun() {
    SetupDone = false;
    RunSetup();
    StepsDrawn = 0;
    // No surface word is 0 (they are opaque), so the first frame differs everywhere.
    Shown.assign(std::size_t(Canvas->Width()) * std::size_t(Canvas->Height()), 0);
}

// Draws the steps up to and including step `step` of the run; an end
// signal stops it, and the writer's guard removes the unfinished file.
void DrawThrough(int step) {
    if (runtime::EndSignalCame()) {
        // A stream has had the first frames already: it ends short.
        if (!GifFileStreaming())
            throw FilmInterrupted("Abgebrochen: Die Datei „" + runtime::Printable(Request.FileName) +
                                  "“ wurde nicht geschrieben.");
        if (Request.FileName == "-")
            throw FilmInterrupted("Abgebrochen: Der Film auf der Standardausgabe ist unvollständig.");
        throw FilmInterrupted("Abgebrochen: Der Film nach „" + runtime::Printable(Request.FileName) +
                              "“ ist unvollständig.");
    }
    while (StepsDrawn <= step) {
        DrawStep();
        ++StepsDrawn;
    }
}

// Calls visit(x, y, word) for every pixel that differs from Shown, and
// updates Shown. After the first step of a run it looks only where the surface
// was painted since the step before.
template <class Visit>
void ForChangedPixels(Visit visit) {
    const std::size_t width = std::size_t(Canvas->Width());
    std::vector<surface::Rect> painted = Canvas->TakeDamage();
    if (StepsDrawn == 1) painted = {surface::Rect{0, 0, Canvas->Width(), Canvas->Height()}};
    for (const surface::Rect& r : painted) {
        for (int y = r.top; y < r.top + r.height; ++y) {
            const surface::PixelWord* row = Canvas->Row(y) + r.left;
            surface::PixelWord* shown = Shown.data() + std::size_t(y) * width + std::size_t(r.left);
            if (std::equal(row, row + r.width, shown)) continue;
            for (int i = 0; i < r.width; ++i) {
                if (row[i] == shown[i]) continue;
                shown[i] = row[i];
                visit(r.left + i, y, row[i]);
            }
        }
    }
}

// First run: which colours the frames hold.
void CollectColors() {
    Colors.clear();
    StartRun();
    surface::PixelWord last = 0;
    bool haveLast = false;
    for (int k = 0; k < FilmFrames(Request); ++k) {
        DrawThrough(k * Request.Every);
        ForChangedPixels([&](int, int, surface::PixelWord word) {
            if (haveLast && word == last) return;
            last = word;
            haveLast = true;
            if (std::find(Colors.begin(), Colors.end(), word) == Colors.end()) Colors.push_back(word);
        });
    }
    // The transparent pixels need one index of the 256.
    if (Colors.size() > 255) throw std::runtime_error("more than 255 colours in the frames");
}

// Second run, frame by frame as the writer asks: the same steps again.
void NextFrame(int k, unsigned char* out) {
    if (k == 0) StartRun();
    DrawThrough(k * Request.Every);
    surface::PixelWord last = Colors[0];
    unsigned char lastIndex = 0;
    ForChangedPixels([&](int x, int y, surface::PixelWord word) {
        if (word != last) {
            const auto at = std::find(Colors.begin(), Colors.end(), word);
            // The drawing is the same in both runs.
            if (at == Colors.end()) throw std::logic_error("a colour the first run did not draw");
            last = word;
            lastIndex = static_cast<unsigned char>(at - Colors.begin());
        }
        Indices[std::size_t(y) * std::size_t(Canvas->Width()) + std::size_t(x)] = lastIndex;
    });
    std::copy(Indices.begin(), Indices.end(), out);
}

void WriteFrames() {
    CollectColors();
    AnimationPlan plan;
    plan.Width = Request.Width;
    plan.Height = Request.Height;
    // The GIF's 0xRRGGBB from the colour value, whose lowest byte is red:
    // the surface's words keep their bytes in another order in the browser.
    for (surface::PixelWord word : Colors) {
        const surface::ColorValue c = surface::FromPixel(word);
        plan.Colors.push_back(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
    }
    plan.Delays = FrameDelays(FilmFrames(Request), Request.Every, Request.DaysPerSecond);
    Indices.assign(std::size_t(Request.Width) * std::size_t(Request.Height), 0);
    WriteAnimation(Request.FileName, plan, NextFrame);
}

// The film is made in the first tick; the platform then ends.
void FilmTick() {
    try {
        WriteFrames();
    } catch (...) {
        Failure = std::current_exception();
    }
    console::RequestEnd();
}

void StartFilm() {
    InitConsole("Courier", 10, 0);
    SetupProcedure = RunSetup;
    TickProcedure = FilmTick;
}

}  // namespace

int FilmFrames(const FilmRequest& request) {
    return (request.Steps - 1) / request.Every + 1;
}

void WriteFilm(const FilmRequest& request) {
    Request = request;
    Failure = nullptr;
    // The demonstration reads its preset from the command line.
    std::string program = runtime::ExecutablePath(), word = request.Word;
    char* argv[] = {program.data(), word.data(), nullptr};
    runtime::SetArguments(2, argv);
    // Steps follow each other at once; nobody watches.
    WaitHolds = false;
    KeyTexts = request.KeyTexts;
    backends::headless::SetHeadlessScreen(request.Width, request.Height);
    console::InstallBackend(backends::headless::Windowless());
    console::RunWindow(StartFilm);
    KeyTexts = true;
    if (Failure) std::rethrow_exception(Failure);
}
