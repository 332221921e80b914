#include "Frames.h"

#include "console/FensterGraf.h"
#include "console/TextLines.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Step.h"
#include "demo/Tick.h"
#include "DumpConsole.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>

namespace {

struct Size {
    int width, height;
};
const Size Sizes[] = {{1024, 768}, {1920, 1080}};

// Each view and planet with the orbit shape off and on, and the two
// single-step words (the first also has a scene window of its own).
const char* const Words[] = {
    "Marsgeozentrisch",    "MarsgeozentrischexzNeigung",
    "Marsheliozentrisch",  "MarsheliozentrischexzNeigung",
    "Venusgeozentrisch",   "VenusgeozentrischexzNeigung",
    "Venusheliozentrisch", "VenusheliozentrischexzNeigung",
    "Berechnung",          "MarsBerechnung",
};

// Steps after which a frame is taken; 0 is the screen the set-up leaves.
const int Shots[] = {0, 1, 50, 400};
// Two words also show the last frame of a whole trace, drawn by the step
// that begins at StepCount 9999: traces over everything the run has drawn.
const char* const FullTraceWords[] = {"MarsgeozentrischexzNeigung", "MarsBerechnung"};

bool ShowsFullTrace(const std::string& word) {
    for (const char* w : FullTraceWords)
        if (word == w) return true;
    return false;
}

// A key without an action: what a single-step run needs for each step.
constexpr char NeutralKey = ' ';

std::string FrameName(const Run& run, int step) {
    char tail[64];
    std::snprintf(tail, sizeof tail, "_%dx%d_%04d", run.width, run.height, step);
    return run.word + tail;
}

}  // namespace

std::vector<Run> Runs() {
    std::vector<Run> runs;
    for (const Size& size : Sizes)
        for (const char* word : Words) runs.push_back({word, size.width, size.height});
    return runs;
}

void RunFrames(char* program, const Run& run, const std::function<void(const Frame&)>& take) {
    std::string word = run.word;
    OpenDumpConsole(program, word.data(), run.width, run.height);
    WaitHolds = false;
    RunSetup();
    if (!SetupDone) throw std::runtime_error(word + ": the set-up did not run");
    std::vector<int> shots(std::begin(Shots), std::end(Shots));
    if (ShowsFullTrace(word)) shots.push_back(TraceLength);
    int step = 0;
    for (int shot : shots) {
        for (; step < shot; ++step) {
            if (SingleStep) KeyBuffer.push_back(NeutralKey);
            Tick();
        }
        if (StepCount != shot) throw std::runtime_error(word + ": a tick drew no step");
        Frame f{FrameName(run, shot), MaxX() + 1, MaxY() + 1, ScreenPixels()};
        if (f.width != run.width || f.height != run.height ||
            f.pixels.size() != std::size_t(f.width) * std::size_t(f.height))
            throw std::runtime_error(f.name + ": the screen has another size");
        take(f);
    }
    CloseDumpConsole();
}
