// A joint calendar's batch forms against one calendar's, in the same run and on the same
// million dates (1990-2060): counting, the business-day test and offsets (roll following)
// with GB alone (the floor) and with GB and US joined, under all and under any. The goal:
// a joint calendar of two within 1.2 times one calendar's time.
//
//   joint_bench [benchmark flags]     e.g. --benchmark_repetitions=5

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ratio_reporter.h"
#include "vok16w/calendars.h"

namespace {

constexpr std::size_t kDates = 1 << 20;
// 1 January 1990 and 31 December 2060 as day numbers.
constexpr StandardDate kFrom = 69037, kTo = 94968;

struct Data {
    std::vector<StandardDate> begins, ends;
    std::vector<std::int32_t> offsets;
};

const Data& data() {
    static const Data d = [] {
        Data out;
        std::mt19937 rng(1);
        std::uniform_int_distribution<StandardDate> day(kFrom, kTo);
        std::uniform_int_distribution<std::int32_t> step(-60, 60);
        for (std::size_t i = 0; i < kDates; ++i) {
            out.begins.push_back(day(rng));
            out.ends.push_back(day(rng));
            out.offsets.push_back(step(rng));
        }
        return out;
    }();
    return d;
}

const vok::BusinessCalendar& calendarOf(int which) {
    static const vok::BusinessCalendar gb = vok::calendars::find("GB").value();
    static const vok::BusinessCalendar all =
        vok::jointCalendar({gb, vok::calendars::usFederal()}, vok::BusinessIn::All).value();
    static const vok::BusinessCalendar any =
        vok::jointCalendar({gb, vok::calendars::usFederal()}, vok::BusinessIn::Any).value();
    return which == 0 ? gb : which == 1 ? all : any;
}

// Each calendar asked once before the timing, so its expansion is built.
void warm(const vok::BusinessCalendar& cal) {
    (void)vok::businessDayCount(kFrom, kTo, cal);
}

void Count(benchmark::State& state) {
    const auto& cal = calendarOf(static_cast<int>(state.range(0)));
    warm(cal);
    const Data& d = data();
    std::vector<std::int32_t> out(kDates);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::businessDayCount(d.begins, d.ends, cal, out));
        benchmark::ClobberMemory();
    }
}

void IsBusiness(benchmark::State& state) {
    const auto& cal = calendarOf(static_cast<int>(state.range(0)));
    warm(cal);
    const Data& d = data();
    std::unique_ptr<bool[]> out(new bool[kDates]);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::isBusinessDay(d.begins, cal, {out.get(), kDates}));
        benchmark::ClobberMemory();
    }
}

void Offset(benchmark::State& state) {
    const auto& cal = calendarOf(static_cast<int>(state.range(0)));
    warm(cal);
    const Data& d = data();
    std::vector<StandardDate> out(kDates);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            vok::businessDayOffset(d.begins, d.offsets, vok::BusinessDayRoll::Following, cal, out));
        benchmark::ClobberMemory();
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (auto* b : {benchmark::RegisterBenchmark("Count", Count),
                    benchmark::RegisterBenchmark("IsBusiness", IsBusiness),
                    benchmark::RegisterBenchmark("Offset", Offset)})
        b->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 2;
    std::printf("\n/0: GB alone (the floor), /1: GB and US under all, /2: under any\n");
    for (const std::string routine : {"Count", "IsBusiness", "Offset"}) {
        const auto* floor = reporter.find(routine + "/0");
        if (!floor) continue;
        for (const char* joint : {"/1", "/2"})
            if (const auto* t = reporter.find(routine + joint))
                bench::printRatio((routine + joint).c_str(), *t, (routine + "/0").c_str(), *floor,
                                  1.2);
    }
    return 0;
}
