// Word capitalisation of "a", N blanks, "b", against a floor measured in the same run: one
// pass over the same text to its first character after the blanks, which any reading of it
// needs. After the benchmarks the program prints each size's time as a multiple of the
// floor, and how the time grows from 10,000 to 100,000 blanks (10 for a linear routine).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ratio_reporter.h"
#include "vok16w/strings.h"

namespace {

std::string blanksBetween(benchmark::State& state) {
    return "a" + std::string(static_cast<std::size_t>(state.range(0)), ' ') + "b";
}

void Floor_FindPastTheBlanks(benchmark::State& state) {
    const std::string text = blanksBetween(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(text.find_first_not_of(' ', 1));
    }
}
BENCHMARK(Floor_FindPastTheBlanks)->Arg(10000)->Arg(100000);

void CapsStr(benchmark::State& state) {
    const std::string text = blanksBetween(state);
    for (auto _ : state) benchmark::DoNotOptimize(VOK_CapsStr(text));
}
BENCHMARK(CapsStr)->Arg(10000)->Arg(100000);

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 1;

    for (const char* n : {"10000", "100000"}) {
        const double floor = reporter.get(std::string("Floor_FindPastTheBlanks/") + n);
        const double caps = reporter.get(std::string("CapsStr/") + n);
        if (floor > 0 && caps > 0) std::printf("ratio capsstr%s/floor = %.2f\n", n, caps / floor);
    }
    const double small = reporter.get("CapsStr/10000");
    const double large = reporter.get("CapsStr/100000");
    if (small > 0 && large > 0)
        std::printf("ratio capsstr100000/capsstr10000 = %.2f\n", large / small);
    return 0;
}
