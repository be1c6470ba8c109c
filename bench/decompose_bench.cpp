// The batch decomposition (decomposeDates into all five columns) on the SIMD targets this
// machine has, against floors measured in the same run:
// - an integer multiply-and-shift loop into the same columns, compiled with -O3 for the
//   machine (-march=native) and for AVX2 (-march=x86-64-v3): the kernel on AVX-512 goes
//   against the first, the kernel on AVX2 against the second;
// - writing the same seven bytes a date from the dates with nothing computed (-O3
//   -march=native): the least the columns cost.
// Each on 4096 dates, which stay in the first-level cache, and on a million, which do not.
// After the benchmarks the program prints each ratio with its goal and says whether it is met.
// Fair runs: taskset -c N decompose_bench --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "vok16w/calendars.h"

#define DECLARE_FLOOR(name)                                                                \
    void name(const std::int32_t* dates, std::size_t n, std::int16_t* year,               \
              std::uint8_t* month, std::uint8_t* day, std::uint8_t* weekday,              \
              std::int16_t* dayOfYear)
DECLARE_FLOOR(IntegerLoopNative);
DECLARE_FLOOR(IntegerLoopAvx2);
DECLARE_FLOOR(BytesNative);

namespace {

using Floor = void (*)(const std::int32_t*, std::size_t, std::int16_t*, std::uint8_t*,
                       std::uint8_t*, std::uint8_t*, std::int16_t*);

const std::vector<StandardDate>& allDates() {
    static const std::vector<StandardDate> dates = [] {
        std::mt19937 rng(29);
        std::uniform_int_distribution<StandardDate> pick(vok::kFirstCalendarDate,
                                                         vok::kLastCalendarDate);
        std::vector<StandardDate> v(1 << 20);
        for (auto& d : v) d = pick(rng);
        return v;
    }();
    return dates;
}

struct Columns {
    explicit Columns(std::size_t n) : year(n), dayOfYear(n), month(n), day(n), weekday(n) {}
    std::vector<std::int16_t> year, dayOfYear;
    std::vector<std::uint8_t> month, day, weekday;
    vok::DateColumns spans() {
        return {.year = year, .month = month, .day = day, .weekday = weekday, .dayOfYear = dayOfYear};
    }
    void fill(Floor floor, const std::vector<StandardDate>& dates, std::size_t n) {
        floor(dates.data(), n, year.data(), month.data(), day.data(), weekday.data(),
              dayOfYear.data());
    }
    bool operator==(const Columns&) const = default;
};

void runFloor(benchmark::State& state, Floor floor) {
    const auto n = static_cast<std::size_t>(state.range(0));
    Columns c(n);
    for (auto _ : state) {
        c.fill(floor, allDates(), n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void runBatch(benchmark::State& state, std::int64_t target) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::span<const StandardDate> dates(allDates().data(), n);
    Columns c(n);
    hwy::SetSupportedTargetsForTest(target);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::decomposeDates(dates, c.spans()));
        benchmark::ClobberMemory();
    }
    hwy::SetSupportedTargetsForTest(0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

int main(int argc, char** argv) {
    const bool avx3 = (hwy::SupportedTargets() & HWY_AVX3) != 0;
    const bool avx2 = (hwy::SupportedTargets() & HWY_AVX2) != 0;
    // The floors must compute what the kernel does, or they are no floors.
    {
        const std::size_t n = allDates().size();
        Columns kernel(n), floor(n);
        vok::decomposeDates(allDates(), kernel.spans());
        floor.fill(IntegerLoopNative, allDates(), n);
        Columns floor2(n);
        floor2.fill(IntegerLoopAvx2, allDates(), n);
        if (!(kernel == floor) || !(kernel == floor2)) {
            std::fprintf(stderr, "the integer loop disagrees with decomposeDates\n");
            return 1;
        }
    }
    for (const std::int64_t size : {std::int64_t{4096}, std::int64_t{1} << 20}) {
        benchmark::RegisterBenchmark("Floor_IntegerLoop_Native", runFloor, IntegerLoopNative)->Arg(size);
        benchmark::RegisterBenchmark("Floor_IntegerLoop_AVX2", runFloor, IntegerLoopAvx2)->Arg(size);
        benchmark::RegisterBenchmark("Floor_Bytes", runFloor, BytesNative)->Arg(size);
        if (avx3) benchmark::RegisterBenchmark("Batch_AVX3", runBatch, HWY_AVX3)->Arg(size);
        if (avx2) benchmark::RegisterBenchmark("Batch_AVX2", runBatch, HWY_AVX2)->Arg(size);
    }
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 2;

    const struct {
        const char* label;
        const char* name;
        const char* floorLabel;
        const char* floor;
        double goal;
    } ratios[] = {
        {"avx3", "Batch_AVX3", "int-native", "Floor_IntegerLoop_Native", 1.0},
        {"avx2", "Batch_AVX2", "int-avx2", "Floor_IntegerLoop_AVX2", 1.0},
        {"avx3", "Batch_AVX3", "bytes", "Floor_Bytes", 2.5},
        {"avx2", "Batch_AVX2", "bytes", "Floor_Bytes", 0},
        {"int-native", "Floor_IntegerLoop_Native", "bytes", "Floor_Bytes", 0},
    };
    for (const char* size : {"4096", "1048576"}) {
        std::printf("%s dates:\n", size);
        for (const auto& r : ratios) {
            const auto* t = reporter.find(std::string(r.name) + "/" + size);
            const auto* f = reporter.find(std::string(r.floor) + "/" + size);
            if (t && f) bench::printRatio(r.label, *t, r.floorLabel, *f, r.goal);
        }
    }
    return 0;
}
