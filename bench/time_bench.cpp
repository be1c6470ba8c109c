// Time routines against a floor measured in the same run: a plain decomposition of a time
// into hours, minutes, seconds and hundredths by division and remainder, stored into four
// fields. Both sides are calls the compiler cannot inline and walk the same times. After the
// benchmarks the program prints each routine's time as a multiple of the floor.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>

#include "ratio_reporter.h"
#include "vok16w/vok16w.h"

namespace {

constexpr std::int32_t kLast = 8640000;

// Steps through the times of the day with a stride prime to their count, wrapping around.
struct TimeWalk {
    std::int32_t time = 1;
    std::int32_t next() noexcept {
        time += 1000003;
        if (time > kLast) time -= kLast;
        return time;
    }
};

struct PlainParts {
    std::int32_t hours, minutes, seconds, hundreds;
};
PlainParts plain;

[[gnu::noinline]] void plainDecompose(std::int32_t time) {
    const std::int32_t t = time - 1;
    plain.hours = t / 360000;
    plain.minutes = t / 6000 % 60;
    plain.seconds = t / 100 % 60;
    plain.hundreds = t % 100;
}

void Floor_DivisionDecompose(benchmark::State& state) {
    TimeWalk walk;
    for (auto _ : state) {
        plainDecompose(walk.next());
        benchmark::DoNotOptimize(plain.hours);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Floor_DivisionDecompose);

void TimeParm(benchmark::State& state) {
    TimeWalk walk;
    for (auto _ : state) {
        VOK_TimeParm(walk.next());
        benchmark::DoNotOptimize(TimeParmHours);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(TimeParm);

void DecomposeTime(benchmark::State& state) {
    TimeWalk walk;
    for (auto _ : state) {
        const vok::TimeParts parts = vok::decomposeTime(walk.next());
        benchmark::DoNotOptimize(parts);
    }
}
BENCHMARK(DecomposeTime);

void Hours(benchmark::State& state) {
    TimeWalk walk;
    for (auto _ : state) benchmark::DoNotOptimize(VOK_Hours(walk.next()));
}
BENCHMARK(Hours);

void Elapsed(benchmark::State& state) {
    TimeWalk walk;
    for (auto _ : state) benchmark::DoNotOptimize(VOK_Elapsed(71268, walk.next(), 71269, 1));
}
BENCHMARK(Elapsed);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 1;

    const double floor = reporter.get("Floor_DivisionDecompose");
    if (floor <= 0) return 0;  // the floor was filtered out
    const struct {
        const char* label;
        const char* name;
    } rows[] = {
        {"timeparm", "TimeParm"},
        {"decompose", "DecomposeTime"},
        {"hours", "Hours"},
        {"elapsed", "Elapsed"},
    };
    for (const auto& row : rows) {
        const double t = reporter.get(row.name);
        if (t > 0) std::printf("ratio %s/floor = %.2f\n", row.label, t / floor);
    }
    return 0;
}
