// Markets: isOpen over ten million instants, against the floor of one pass that reads each
// instant and writes one comparison (what any answer costs at least), and the sessions of ten
// years of one market. bench/markets.py puts the same instants to pandas.
//
// usage: market_bench [benchmark flags]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "ratio_reporter.h"
#include "vok16w/markets.h"

namespace {

constexpr std::size_t kInstants = 10'000'000;
// 2015-01-01 and 2025-01-01 UTC.
constexpr vok::Instant kFrom = 1420070400LL * vok::kNanosPerSecond;
constexpr vok::Instant kTo = 1735689600LL * vok::kNanosPerSecond;
constexpr StandardDate kFirstDay = 78166;  // 2015-01-01
constexpr StandardDate kLastDay = 81818;   // 2024-12-31

/// The New York Stock Exchange as its file defines it.
vok::Market nyse() { return vok::markets::find("XNYS").value(); }

struct Data {
    vok::Market market = nyse();
    std::vector<vok::Instant> instants;
    std::unique_ptr<bool[]> out{new bool[kInstants]};
    Data() : instants(kInstants) {
        std::mt19937_64 rng(20261225);
        std::uniform_int_distribution<vok::Instant> pick(kFrom, kTo - 1);
        for (auto& t : instants) t = pick(rng);
    }
};

Data& data() {
    static Data d;
    return d;
}

void IsOpen(benchmark::State& state) {
    Data& d = data();
    (void)d.market.isOpen(d.instants, {d.out.get(), kInstants});  // lays out the blocks
    for (auto _ : state) {
        (void)d.market.isOpen(d.instants, {d.out.get(), kInstants});
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kInstants));
}

// The floor: each instant read and compared once, one flag written.
void Floor(benchmark::State& state) {
    Data& d = data();
    const vok::Instant lo = kFrom + (kTo - kFrom) / 3;
    for (auto _ : state) {
        const vok::Instant* t = d.instants.data();
        bool* out = d.out.get();
        for (std::size_t i = 0; i < kInstants; ++i) out[i] = t[i] >= lo;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kInstants));
}

void SessionsTenYears(benchmark::State& state) {
    Data& d = data();
    std::size_t n = 0;
    for (auto _ : state) {
        const auto t = d.market.sessions(kFirstDay, kLastDay);
        n = t->size();
        benchmark::DoNotOptimize(t->close.data());
    }
    state.counters["sessions"] = static_cast<double>(n);
}

// The first question on a market made afresh: the block of its day laid out (the market
// itself is made outside the time).
void FirstQuestion(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const vok::Market m = vok::Market::create(data().market.spec()).value();
        state.ResumeTiming();
        benchmark::DoNotOptimize(m.isOpen(kFrom));
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Times in nanoseconds, as the lines after the table read them.
    benchmark::RegisterBenchmark("IsOpen", IsOpen);
    benchmark::RegisterBenchmark("Floor", Floor);
    benchmark::RegisterBenchmark("SessionsTenYears", SessionsTenYears);
    benchmark::RegisterBenchmark("FirstQuestion", FirstQuestion);
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 2;
    if (const double t = reporter.get("IsOpen"); t > 0)
        std::printf("isOpen: %.2f ns an instant\n", t / kInstants);
    if (const auto* t = reporter.find("IsOpen"); t && reporter.find("Floor"))
        bench::printRatio("IsOpen", *t, "Floor", *reporter.find("Floor"));
    if (const double s = reporter.get("SessionsTenYears"); s > 0)
        std::printf("sessions of ten years: %.3f ms\n", s / 1e6);
    return 0;
}
