// Our GIF writer against giflib's encoder on the same pictures, both writing
// real files into a temporary folder: a screen-like 1280 x 1024 picture in 16
// colours and one of pure noise. At the end a summary gives the time ratio
// and both file sizes. For steadier figures run it with
// --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true;
// the summary then takes the medians.
#include "gif/Gif.h"

#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int Width = 1280;
constexpr int Height = 1024;

// name becomes part of the file name and the benchmark's label. The pixels index GifColorTable.
struct Picture {
    const char* name;
    std::vector<GifPixelType> pixels;  // row by row
};

// White ground with what a lesson draws: lines, filled discs, text.
Picture ScreenLike() {
    // The ground is colour 15. Lines and discs draw random() % 15 and text random() % 4, so
    // nothing is drawn in the ground's colour and the picture stays within 16 colours.
    Picture p{"screen", std::vector<GifPixelType>(Width * Height, 15)};
    // Points outside the picture are dropped, so shapes may reach over the edge.
    auto set = [&](int x, int y, int colour) {
        if (x >= 0 && y >= 0 && x < Width && y < Height)
            p.pixels[static_cast<size_t>(y) * Width + x] = static_cast<GifPixelType>(colour);
    };
    // A fixed seed, so every run encodes the same picture.
    std::mt19937 random(42);
    for (int i = 0; i < 60; ++i) {  // lines
        double x0 = random() % Width, y0 = random() % Height, x1 = random() % Width, y1 = random() % Height;
        int colour = static_cast<int>(random() % 15);
        // One step more than the longer axis has pixels, so no step moves further than one pixel
        // and the line has no gaps: from (0,0) to (10,4) it takes 11 steps. The extra one also
        // keeps the division by steps valid when both ends coincide.
        int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int s = 0; s <= steps; ++s)
            set(static_cast<int>(x0 + (x1 - x0) * s / steps), static_cast<int>(y0 + (y1 - y0) * s / steps),
                colour);
    }
    for (int i = 0; i < 25; ++i) {  // filled discs
        int cx = static_cast<int>(random() % Width), cy = static_cast<int>(random() % Height);
        int r = 4 + static_cast<int>(random() % 40), colour = static_cast<int>(random() % 15);
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) set(cx + x, cy + y, colour);
    }
    for (int line = 0; line < 40; ++line) {  // text: 8 x 12 cells of glyph-like noise
        // The text always fits: the last cell ends at most at 599 + 8 * 68 + 6 = 1149, and the
        // lowest row is 1011 + 10 = 1021.
        int x0 = static_cast<int>(random() % 600), y0 = static_cast<int>(random() % (Height - 12));
        int length = 10 + static_cast<int>(random() % 60), colour = static_cast<int>(random() % 4);
        for (int c = 0; c < length; ++c)
            for (int y = 2; y < 11; ++y)
                for (int x = 1; x < 7; ++x)
                    if (random() % 3 == 0) set(x0 + 8 * c + x, y0 + y, colour);
    }
    return p;
}

Picture Noise() {
    Picture p{"noise", std::vector<GifPixelType>(Width * Height)};
    std::mt19937 random(7);
    // The cast keeps the low eight bits, so all 256 values can occur and the encoder finds few
    // repeats to shorten.
    for (GifPixelType& v : p.pixels) v = static_cast<GifPixelType>(random());
    return p;
}

// Index 0 is the screen picture and 1 the noise; Arg(0), Arg(1) and the reporter's args test rely
// on that order. They point at locals of main, which outlive the benchmark runs.
Picture* Pictures[2];
// The pixels that ServedPixel hands out, as directly as a pixel function can.
const GifPixelType* Served = nullptr;
std::string Folder;

// No bounds check: x must be below Width and y below Height.
int ServedPixel(int x, int y) {
    return Served[y * Width + x];
}

void FillColorTable() {
    // 256 colours of three bytes each, cut to a byte: i = 7 gives 259 + 2 = 261, stored as 5. Both
    // writers use this table.
    for (int i = 0; i < 768; ++i) GifColorTable[i] = static_cast<unsigned char>(i * 37 + i / 3);
}

double FileBytes(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? static_cast<double>(info.st_size) : -1;
}

// The writer fetches its pixels through the global GifPixelSource, so Served and the function must
// be set before the call. The corners are inclusive, hence the - 1.
void WriteOurs(const Picture& picture, const std::string& path) {
    Served = picture.pixels.data();
    GifPixelSource = ServedPixel;
    WriteGifRect(path, 0, 0, Width - 1, Height - 1);
}

void WriteGiflib(Picture& picture, const std::string& path) {
    int error = 0;
    // false lets giflib overwrite an existing file, which each iteration after the first needs.
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) throw std::runtime_error(GifErrorString(error));
    GifColorType colours[256];
    for (int i = 0; i < 256; ++i)
        colours[i] = {GifColorTable[3 * i], GifColorTable[3 * i + 1], GifColorTable[3 * i + 2]};
    // giflib copies the colours into the map and the map into the screen description, so this one
    // can be freed before the file is closed.
    ColorMapObject* map = GifMakeMapObject(256, colours);
    // The chain stops at the first failure, and the loop below then writes no lines. The null
    // colour map makes the image use the global one.
    bool ok = EGifPutScreenDesc(gif, Width, Height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, Width, Height, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < Height; ++y)
        ok = EGifPutLine(gif, picture.pixels.data() + static_cast<size_t>(y) * Width, Width) == GIF_OK;
    GifFreeMapObject(map);
    // The close stands first in the condition so that it happens even when a write has failed.
    if (EGifCloseFile(gif, &error) != GIF_OK || !ok)
        throw std::runtime_error("giflib could not write " + path);
}

void BM_Ours(benchmark::State& state) {
    Picture& picture = *Pictures[state.range(0)];
    std::string path = Folder + "/ours_" + picture.name + ".gif";
    for (auto _ : state) WriteOurs(picture, path);
    // Read after the timed loop, so it adds nothing to the time. The counter carries the size to
    // SummaryReporter.
    state.counters["file_bytes"] = FileBytes(path);
    state.SetLabel(picture.name);
}

void BM_Giflib(benchmark::State& state) {
    Picture& picture = *Pictures[state.range(0)];
    std::string path = Folder + "/giflib_" + picture.name + ".gif";
    for (auto _ : state) WriteGiflib(picture, path);
    state.counters["file_bytes"] = FileBytes(path);
    state.SetLabel(picture.name);
}

// Real time, as writing files includes waiting that CPU time would miss.
BENCHMARK(BM_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Giflib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Console output as usual, and each run's time and file size kept for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double milliseconds = 0;
        double bytes = 0;
        bool fromMedian = false;
    };
    std::map<std::string, Figures> figures;  // by "ours/screen" and the like

    // The library may call this several times. Single runs and medians are kept, while failed runs
    // and other aggregates such as the mean are passed over.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark; without, its one run.
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
            // Anything not named BM_Ours counts as giflib, and any argument but 0 as noise, so a
            // further benchmark or picture needs a change here.
            std::string who = run.run_name.function_name == "BM_Ours" ? "ours" : "giflib";
            std::string what = run.run_name.args == "0" ? "screen" : "noise";
            Figures& f = figures[who + "/" + what];
            // Once a median is in, a single run no longer replaces it; among single runs the
            // latest stays.
            if (f.fromMedian && !median) continue;
            f.fromMedian = median;
            f.milliseconds = run.GetAdjustedRealTime();  // the unit is milliseconds
            auto bytes = run.counters.find("file_bytes");
            if (bytes != run.counters.end()) f.bytes = bytes->second;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/gif_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    // Folder, the colour table and the pictures must be ready before the benchmarks run, as they
    // read them through globals.
    Folder = pattern;
    FillColorTable();
    Picture screen = ScreenLike(), noise = Noise();
    Pictures[0] = &screen;
    Pictures[1] = &noise;

    // Initialize takes the library's own flags out of argv; whatever remains is unknown and ends
    // the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\n%-8s %10s %10s %7s %12s %12s %8s\n", "picture", "ours ms", "giflib ms", "ratio",
                "ours bytes", "giflib bytes", "size");
    for (const char* what : {"screen", "noise"}) {
        auto ours = reporter.figures.find(std::string("ours/") + what);
        auto theirs = reporter.figures.find(std::string("giflib/") + what);
        // A filter on the command line can leave out one side, and then there is no ratio to
        // print.
        if (ours == reporter.figures.end() || theirs == reporter.figures.end()) continue;
        const auto& o = ours->second;
        const auto& g = theirs->second;
        // A ratio below 1 means our writer was faster. The last column is the size difference
        // relative to giflib: 90 bytes against 100 print as -10.00%.
        std::printf("%-8s %10.2f %10.2f %7.3f %12.0f %12.0f %+7.2f%%\n", what, o.milliseconds, g.milliseconds,
                    o.milliseconds / g.milliseconds, o.bytes, g.bytes, 100.0 * (o.bytes - g.bytes) / g.bytes);
    }
    std::filesystem::remove_all(Folder);
    return 0;
}
