// One animation step of a lesson's run (geocentric outer planet, every
// option on) at the trace lengths of CycleCounts, on a full-HD and on a 4K
// surface; and, as a baseline, the full traces' 30 000 segments drawn with
// QPainter::drawLine onto a plain QImage. Prints each step against the
// empty trace's at the same size (target: the full trace at most 1.5 times)
// and the memory of the traces' index with the paint stamps (target: at most 2 MB).
#include "StepCycle.h"
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "demo/Step.h"
#include "support/OffscreenConsole.h"
#include "surface/Surface.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
};
const Size Sizes[] = {{1920, 1080}, {3840, 2160}};

std::unique_ptr<OffscreenConsole> Console;
Size Current{0, 0};
std::size_t IndexBytes[2] = {};

// The console of the size with a whole trace drawn, made when the size changes.
void Prepare(int size) {
    const Size s = Sizes[size];
    if (Console && Current.width == s.width && Current.height == s.height) return;
    Console.reset();
    Console = std::make_unique<OffscreenConsole>(s.width, s.height);
    Current = s;
    RunWholeTrace();
    IndexBytes[size] = TraceMemory();
}

std::string SizeName(int size) {
    return std::to_string(Sizes[size].width) + "x" + std::to_string(Sizes[size].height);
}

void BM_Step(benchmark::State& state, int size, int count) {
    Prepare(size);
    for (auto _ : state) DrawStepAgain(count);
    state.counters["segments"] = double(3 * count);
}

// The same step with the caches emptied first, as a program finds them
// after sleeping between ticks on a machine that does other things: the
// figures of a large screen then wait for memory row by row.
void BM_StepCold(benchmark::State& state, int size, int count) {
    Prepare(size);
    static std::vector<char> other(std::size_t(64) << 20);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64) ++other[i];
        benchmark::DoNotOptimize(other.data());
        state.ResumeTiming();
        DrawStepAgain(count);
    }
}

struct Segment {
    QPoint a, b;
    QRgb color;
};

// The segments a full-trace step draws, at full HD.
std::vector<Segment> TraceSegments() {
    Prepare(0);
    const QRgb red = surface::ToPixel(Palette[LightRed]);
    const QRgb blue = surface::ToPixel(Palette[LightBlue]);
    std::vector<Segment> segments;
    for (int k = 0; k + 1 < TraceLength; ++k) {
        const PixelPoint &p = PlanetTrace[k], &q = PlanetTrace[k + 1];
        segments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), red});
    }
    for (int k = 0; k + 1 < TraceLength; ++k) {
        const PixelPoint &p = EpicycleTrace[k], &q = EpicycleTrace[k + 1];
        segments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), blue});
    }
    for (int k = 1; k < TraceLength; ++k) {
        const PixelPoint &p = StripTrace[k], &q = StripTrace[k + 1];
        segments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), red});
    }
    return segments;
}

void BM_QPainterSegments(benchmark::State& state) {
    const std::vector<Segment> segments = TraceSegments();
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        QRgb color = 0;
        for (const Segment& s : segments) {
            if (s.color != color) {
                color = s.color;
                p.setPen(QPen(QColor(color), 0));
            }
            p.drawLine(s.a, s.b);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["segments"] = double(segments.size());
}

std::string StepName(int size, int count) {
    return "BM_Step/" + SizeName(size) + "/" + std::to_string(count);
}

// Keeps each benchmark's time per iteration for the table at the end: with
// repetitions, the least, the one the rest of the machine disturbed least.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations == 0) continue;
            const double s = r.real_accumulated_time / double(r.iterations);
            const auto at = seconds.find(r.benchmark_name());
            if (at == seconds.end() || s < at->second) seconds[r.benchmark_name()] = s;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    for (int size = 0; size < 2; ++size)
        for (int count : CycleCounts)
            benchmark::RegisterBenchmark(StepName(size, count).c_str(), BM_Step, size, count)
                ->Unit(benchmark::kMillisecond);
    for (int size = 0; size < 2; ++size)
        for (int count : {0, 9999})
            benchmark::RegisterBenchmark(("BM_StepCold/" + SizeName(size) + "/" + std::to_string(count)).c_str(),
                                         BM_StepCold, size, count)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(200);
    benchmark::RegisterBenchmark("BM_QPainterSegments", BM_QPainterSegments)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int size = 0; size < 2; ++size) {
        const auto empty = reporter.seconds.find(StepName(size, 0));
        if (empty == reporter.seconds.end()) continue;
        std::printf("%s:", SizeName(size).c_str());
        for (int count : CycleCounts) {
            const auto at = reporter.seconds.find(StepName(size, count));
            if (at != reporter.seconds.end())
                std::printf("  %d: %.3f ms (%.2f)", count, at->second * 1e3, at->second / empty->second);
        }
        std::printf(
            "\n%s: full trace %.2f times the empty one (target at most 1.5), index %.0f KB (target at most "
            "2048)\n",
            SizeName(size).c_str(),
            reporter.seconds.count(StepName(size, 9999))
                ? reporter.seconds[StepName(size, 9999)] / empty->second
                : 0.0,
            double(IndexBytes[size]) / 1024);
    }
    const auto full = reporter.seconds.find(StepName(0, 9999));
    const auto base = reporter.seconds.find("BM_QPainterSegments");
    if (full != reporter.seconds.end() && base != reporter.seconds.end())
        std::printf(
            "full-trace step at 1920x1080 %.3f ms, QPainter drawing its segments %.3f ms: %.1f times "
            "faster\n",
            full->second * 1e3, base->second * 1e3, base->second / full->second);
    benchmark::Shutdown();
    Console.reset();
    return 0;
}
