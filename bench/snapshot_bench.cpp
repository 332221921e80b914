// Time of a whole screen snapshot: 1280 x 1024 pixels read back through the
// palette and encoded into a file, on a screen drawn by the demonstration.
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "gif/Snapshot.h"
#include "support/OffscreenConsole.h"
#include "support/StartRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string TempName() {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/planetenschleifen_bench.gif";
}

void BM_SaveScreenAsGif(benchmark::State& state) {
    const std::string name = TempName();
    for (auto _ : state) SaveScreenAsGif(name, 0, 0, MaxX(), MaxY());
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f != nullptr) {
        std::fseek(f, 0, SEEK_END);
        state.counters["file_bytes"] = double(std::ftell(f));
        std::fclose(f);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_SaveScreenAsGif)->Unit(benchmark::kMillisecond);

// A screen as a lesson leaves it: a few thousand steps of loops.
void DrawLessonScreen() {
    StartRun(LessonRun);
    for (int i = 0; i < 3000; ++i) DrawStep();
}

}  // namespace

int main(int argc, char** argv) {
    OffscreenConsole console(1280, 1024);
    DrawLessonScreen();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
