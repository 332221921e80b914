// libFuzzer target for the command-line word: the input, cut at its first
// NUL as a process argument would be, becomes the program's only parameter;
// the real set-up applies it and a few ticks draw steps. The options and the
// world window must follow the word's substrings; any difference aborts.
#include "console/Backend.h"
#include "console/FensterGraf.h"
#include "console/Hooks.h"
#include "console/TextLines.h"
#include "console/Viewport.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Setup.h"
#include "demo/Tick.h"
#include "runtime/Program.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int Ticks = 4;

[[noreturn]] void Mismatch(const char* what) {
    std::fprintf(stderr, "word_fuzz: %s\n", what);
    std::abort();
}

void Expect(bool ok, const char* what) {
    if (!ok) Mismatch(what);
}

bool Holds(const std::string& s, const char* part) {
    return std::search(s.begin(), s.end(), part, part + std::strlen(part)) != s.end();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // The console on a surface in memory, for the whole run; small, so that
    // a step costs little; the word does not depend on it.
    StartConsole();
    CreateConsole(640, 480);
    InitConsole("Courier", 10, 0);
    SetupProcedure = RunSetup;
    Expect(MainWindowActive(), "the main window is not active");
    WaitHolds = false;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    std::string word(bytes, strnlen(bytes, size));
    std::string name = "word_fuzz";
    char* argv[] = {name.data(), word.data()};
    runtime::SetArguments(2, argv);
    KeyBuffer.clear();
    Paused = false;
    SetupDone = false;

    Tick();  // the set-up, and the first step unless single-step mode waits for a key
    Expect(SetupDone, "no set-up");
    Expect(HasParameter, "the word does not count as a parameter");
    Expect(Geocentric == Holds(word, "geoz"), "Geocentric");
    Expect(WithEccentricity == Holds(word, "exz"), "WithEccentricity");
    Expect(WithInclination == Holds(word, "Neigung"), "WithInclination");
    Expect(OuterPlanet == Holds(word, "Mars"), "OuterPlanet");
    Expect(SingleStep == Holds(word, "Berechnung"), "SingleStep");
    Expect(DrawOrbit && Continuous && !EclipticOnly, "DrawOrbit, Continuous, EclipticOnly");
    const bool exact = word == "Berechnung";
    Expect(WorldBottom == (exact ? -1.5 : -3.0) && WorldTop == (exact ? 4.5 : 3.0), "world window");

    for (int i = 1; i < Ticks; ++i) {
        if (SingleStep) OnKeyPressed('x');  // no action, one step
        Tick();
    }
    Expect(StepCount == (SingleStep ? Ticks - 1 : Ticks), "one step per tick");
    Expect(!Paused && KeyBuffer.empty(), "run state");
    return 0;
}
