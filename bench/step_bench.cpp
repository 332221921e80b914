// Time of one animation step on a full-HD surface, geocentric outer planet
// with every option on, at an empty, a half-full and a full trace; and, as a
// baseline, the same trace segments drawn with QPainter::drawLine onto a
// plain QImage. The ratio full-trace step : baseline is printed at the end.
#include "console/FensterGraf.h"
#include "console/Palette.h"
#include "demo/Options.h"
#include "demo/Scene.h"
#include "demo/Step.h"
#include "support/OffscreenConsole.h"
#include "support/StartRun.h"
#include "surface/Surface.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct Segment {
    QPoint a, b;
    QRgb color;
};
std::vector<Segment> TraceSegments;

// Real steps until the tables hold a whole trace; then the segments that a
// full-trace step draws.
void FillTraces() {
    StartRun(LessonRun);
    while (StepCount < TraceLength - 1) DrawStep();
    StepCount = TraceLength - 1;
    DrawStep();
    const QRgb red = surface::ToPixel(Palette[LightRed]);
    const QRgb blue = surface::ToPixel(Palette[LightBlue]);
    for (int k = 0; k + 1 < TraceLength; ++k) {
        const PixelPoint &p = PlanetTrace[k], &q = PlanetTrace[k + 1];
        TraceSegments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), red});
    }
    for (int k = 0; k + 1 < TraceLength; ++k) {
        const PixelPoint &p = EpicycleTrace[k], &q = EpicycleTrace[k + 1];
        TraceSegments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), blue});
    }
    for (int k = 1; k < TraceLength; ++k) {
        const PixelPoint &p = StripTrace[k], &q = StripTrace[k + 1];
        TraceSegments.push_back({QPoint(p.x, p.y), QPoint(q.x, q.y), red});
    }
}

void BM_DrawStep(benchmark::State& state) {
    const int count = int(state.range(0));
    for (auto _ : state) {
        StepCount = count;
        DrawStep();
    }
    state.counters["segments"] = double(3 * (count > 0 ? count : 0));
}
BENCHMARK(BM_DrawStep)->Arg(0)->Arg(TraceLength / 2)->Arg(TraceLength - 1)->Unit(benchmark::kMillisecond);

void BM_QPainterSegments(benchmark::State& state) {
    QImage image(1920, 1080, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        QRgb color = 0;
        for (const Segment& s : TraceSegments) {
            if (s.color != color) {
                color = s.color;
                p.setPen(QPen(QColor(color), 0));
            }
            p.drawLine(s.a, s.b);
        }
    }
    benchmark::DoNotOptimize(image.constBits());
    state.counters["segments"] = double(TraceSegments.size());
}
BENCHMARK(BM_QPainterSegments)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration for the ratio at the end.
class Reporter : public benchmark::ConsoleReporter {
public:
    Reporter() : ConsoleReporter(OO_None) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

}  // namespace

int main(int argc, char** argv) {
    OffscreenConsole console(1920, 1080);
    FillTraces();
    benchmark::Initialize(&argc, argv);
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto full = reporter.seconds.find("BM_DrawStep/" + std::to_string(TraceLength - 1));
    const auto base = reporter.seconds.find("BM_QPainterSegments");
    if (full != reporter.seconds.end() && base != reporter.seconds.end())
        std::printf("full-trace step %.3f ms, QPainter baseline (%zu segments) %.3f ms: %.1f times faster\n",
                    full->second * 1e3, TraceSegments.size(), base->second * 1e3,
                    base->second / full->second);
    benchmark::Shutdown();
    return 0;
}
