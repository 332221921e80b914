// The real sky's loop table for a hundred years of both planets against the
// model's table for the same span, in the same run: the real ephemeris costs
// some Keplerian orbits and a rotation per instant, the model two circles.
// A summary gives the ratio of the medians.
#include "demo/Orbit.h"
#include "export/Loops.h"
#include "export/SkyTable.h"
#include "sky/Calendar.h"
#include "sky/Loops.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int Years = 100;

void RealSky(benchmark::State& state) {
    const double first = sky::JulianDay({2000, 1, 1}), last = first + Years * 365.25;
    std::size_t loops = 0;
    for (auto _ : state) {
        for (sky::Planet planet : {sky::Planet::Mars, sky::Planet::Venus}) {
            const std::vector<sky::Loop> found = sky::LoopsBetween(planet, first, last);
            const std::string table = SkyLoopTable(planet, "Jahrhundert", found);
            benchmark::DoNotOptimize(table.data());
            loops += found.size();
        }
    }
    state.counters["loops"] = double(loops) / double(state.iterations());
}

void Model(benchmark::State& state) {
    const OrbitModel mars = MakeOrbit(true, true, true), venus = MakeOrbit(false, true, true);
    std::size_t loops = 0;
    for (auto _ : state) {
        for (bool outer : {true, false}) {
            const std::vector<RetrogradeStretch> found =
                FindRetrogradeStretches(outer ? mars : venus, outer, 0, Years * DaysPerYear);
            benchmark::DoNotOptimize(found.data());
            loops += found.size();
        }
    }
    state.counters["loops"] = double(loops) / double(state.iterations());
}

BENCHMARK(RealSky)->Unit(benchmark::kMillisecond);
BENCHMARK(Model)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two runs' medians (or single times).
class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            times_[r.run_name.function_name].push_back(r.GetAdjustedRealTime());
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto median = [](std::vector<double> v) {
            std::sort(v.begin(), v.end());
            return v[v.size() / 2];
        };
        if (times_.count("RealSky") && times_.count("Model"))
            std::printf("real sky / model for %d years of both planets: %.1f\n", Years,
                        median(times_["RealSky"]) / median(times_["Model"]));
    }

private:
    std::map<std::string, std::vector<double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    benchmark::Shutdown();
}
