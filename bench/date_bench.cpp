// Date routines against a floor measured in the same run: std::chrono's conversion of a
// day count to year/month/day plus the weekday. After the benchmarks the program prints
// each routine's time as a multiple of the floor.
//
// Every benchmark walks the accepted days in the same order, so the branches of the
// calendar see the same data.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "vok16w/vok16w.h"

namespace {

constexpr std::int32_t kFirst = 4;
constexpr std::int32_t kLast = 109211;
constexpr std::chrono::sys_days kDayZero{std::chrono::year{1800} / std::chrono::December / 28};

// Steps through the accepted days with a stride prime to their count, wrapping around.
struct DayWalk {
    std::int32_t day = kFirst;
    std::int32_t next() noexcept {
        day += 7919;
        if (day > kLast) day -= kLast - kFirst + 1;
        return day;
    }
};

void Floor_ChronoCivilAndWeekday(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) {
        const std::chrono::sys_days sd = kDayZero + std::chrono::days{walk.next()};
        const std::chrono::year_month_day ymd{sd};
        const std::chrono::weekday wd{sd};
        benchmark::DoNotOptimize(ymd);
        benchmark::DoNotOptimize(wd);
    }
}
BENCHMARK(Floor_ChronoCivilAndWeekday);

void DecomposeDate(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) {
        const vok::DateParts parts = vok::decomposeDate(walk.next());
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(DecomposeDate);

void DateParm(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) {
        VOK_DateParm(walk.next());
        benchmark::DoNotOptimize(DateParmDayOfYr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(DateParm);

void DayOfYr(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) benchmark::DoNotOptimize(VOK_DayOfYr(walk.next()));
}
BENCHMARK(DayOfYr);

void BusDays(benchmark::State& state) {
    const auto span = static_cast<std::int32_t>(state.range(0));
    DayWalk walk;
    for (auto _ : state) {
        const std::int32_t low = walk.next();
        benchmark::DoNotOptimize(Vok_BusDays(low, low + span));
    }
}
BENCHMARK(BusDays)->Arg(10)->Arg(100000);

// Keeps the fastest time per iteration of every benchmark while printing as usual; with
// --benchmark_repetitions the ratios use the best run of each, which shakes off noise.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string name = run.run_name.function_name +
                                         (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
                const double t = run.GetAdjustedRealTime();
                const auto it = nanos_.find(name);
                if (it == nanos_.end() || t < it->second) nanos_[name] = t;
            }
        }
    }
    double get(const std::string& name) const {
        const auto it = nanos_.find(name);
        return it == nanos_.end() ? 0.0 : it->second;
    }

  private:
    std::map<std::string, double> nanos_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double floor = reporter.get("Floor_ChronoCivilAndWeekday");
    if (floor <= 0) return 0;  // the floor was filtered out
    const struct {
        const char* label;
        const char* name;
    } rows[] = {
        {"decompose", "DecomposeDate"},
        {"dateparm", "DateParm"},
        {"dayofyr", "DayOfYr"},
        {"busdays10", "BusDays/10"},
        {"busdays100000", "BusDays/100000"},
    };
    for (const auto& row : rows) {
        const double t = reporter.get(row.name);
        if (t > 0) std::printf("ratio %s/floor = %.2f\n", row.label, t / floor);
    }
    const double b10 = reporter.get("BusDays/10");
    const double b100k = reporter.get("BusDays/100000");
    if (b10 > 0 && b100k > 0) std::printf("ratio busdays100000/busdays10 = %.2f\n", b100k / b10);
    return 0;
}
