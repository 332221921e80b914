#include "export/Film.h"

#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "gif/Animation.h"
#include "platform/Canvas.h"
#include "platform/Program.h"
#include "platform/Window.h"
#include "platform/headless/Headless.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <vector>

namespace {

FilmRequest Request;
std::exception_ptr Failure;

// The colours the frames hold, as surface words, in the order first seen;
// a colour's position is its index in the GIF.
std::vector<platform::PixelWord> Colors;
// The surface as colour indices, kept up to date where it was painted.
std::vector<unsigned char> Indices;
int StepsDrawn = 0;

// A new run of the demonstration: set-up from the preset word, cleared screen.
void StartRun() {
    SetupDone = false;
    RunSetup();
    StepsDrawn = 0;
}

// Draws the steps up to and including step `step` of the run.
void DrawThrough(int step) {
    while (StepsDrawn <= step) {
        DrawStep();
        ++StepsDrawn;
    }
}

// Calls visit(x, y, word) for every pixel painted since the last call.
template <class Visit>
void ForPaintedPixels(Visit visit) {
    const platform::Rect box = Canvas->DamageBounds();
    Canvas->TakeDamage();
    const int right = std::min(box.left + box.width, Canvas->Width());
    const int bottom = std::min(box.top + box.height, Canvas->Height());
    for (int y = std::max(box.top, 0); y < bottom; ++y) {
        const platform::PixelWord* row = Canvas->Row(y);
        for (int x = std::max(box.left, 0); x < right; ++x) visit(x, y, row[x]);
    }
}

// First run: which colours the frames hold.
void CollectColors() {
    Colors.clear();
    StartRun();
    platform::PixelWord last = 0;
    bool haveLast = false;
    for (int k = 0; k < FilmFrames(Request); ++k) {
        DrawThrough(k * Request.Every);
        ForPaintedPixels([&](int, int, platform::PixelWord word) {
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
    platform::PixelWord last = Colors[0];
    unsigned char lastIndex = 0;
    ForPaintedPixels([&](int x, int y, platform::PixelWord word) {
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
    AnimationSpec spec;
    spec.Width = Request.Width;
    spec.Height = Request.Height;
    // Surface words are 0xFFRRGGBB.
    for (platform::PixelWord word : Colors) spec.Colors.push_back(word & 0xFFFFFF);
    const int frames = FilmFrames(Request);
    spec.Delays.assign(std::size_t(frames), DelayPerStep * Request.Every);
    spec.Delays.back() = std::max(spec.Delays.back(), LastFrameDelay);
    Indices.assign(std::size_t(Request.Width) * std::size_t(Request.Height), 0);
    WriteAnimation(Request.FileName, spec, NextFrame);
}

// The film is made in the first tick; the platform then ends.
void FilmTick() {
    try {
        WriteFrames();
    } catch (...) {
        Failure = std::current_exception();
    }
    platform::RequestEnd();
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
    std::string program = platform::ExecutablePath(), word = request.Word;
    char* argv[] = {program.data(), word.data(), nullptr};
    platform::SetArguments(2, argv);
    // Steps follow each other at once; nobody watches.
    WaitHolds = false;
    platform::SetHeadlessScreen(request.Width, request.Height);
    platform::RunWindow(StartFilm);
    if (Failure) std::rethrow_exception(Failure);
}
