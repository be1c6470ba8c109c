// The business calendars and the batch decomposition, on data that calendars.py writes and
// times numpy on in the same run (run that script, not this program alone):
// - businessDayCount and businessDayOffset (roll "following") on a million pairs with the US
//   federal calendar, scalar and batch, and the count over a bit a day with popcount, the
//   layout the calendars do not use, for the comparison;
// - decomposeDates into five columns against std::chrono's conversion into the same columns
//   and against the scalar vok::decomposeDate, on a million dates and on a few thousand that
//   stay in the first-level cache.
//
//   calendar_bench --holidays=FILE          writes the US federal holidays as int32 day numbers
//   calendar_bench DATA [benchmark flags]   DATA: begins, ends, offsets, dates as int32 arrays
//                                           of one length, back to back

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "vok16w/calendars.h"
#include "vok16w/dates.h"

namespace {

struct Data {
    std::vector<StandardDate> begins, ends, dates;
    std::vector<std::int32_t> offsets;
};
Data data;

constexpr std::size_t kCachedDates = 4096;

// Columns for n dates.
struct Columns {
    explicit Columns(std::size_t n) : year(n), dayOfYear(n), month(n), day(n), weekday(n) {}
    std::vector<std::int16_t> year, dayOfYear;
    std::vector<std::uint8_t> month, day, weekday;
    vok::DateColumns spans() {
        return {
            .year = year, .month = month, .day = day, .weekday = weekday, .dayOfYear = dayOfYear};
    }
};

std::span<const StandardDate> datesFor(const benchmark::State& state) {
    return std::span<const StandardDate>(data.dates)
        .first(static_cast<std::size_t>(state.range(0)));
}

void Count_Scalar(benchmark::State& state) {
    const auto& us = vok::calendars::usFederal();
    std::vector<std::int32_t> out(data.begins.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = vok::businessDayCount(data.begins[i], data.ends[i], us).value_or(0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(Count_Scalar)->Unit(benchmark::kMillisecond);

void Count_Batch(benchmark::State& state) {
    const auto& us = vok::calendars::usFederal();
    std::vector<std::int32_t> out(data.begins.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::businessDayCount(data.begins, data.ends, us, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(Count_Batch)->Unit(benchmark::kMillisecond);

// The other way to hold a calendar: a bit a day (1 for a business day) over the data's
// years, with the business days before each 64-day word, counted with popcount. Scalar, as
// the per-element form of the layout; the batch kernels above use ranks among holidays.
void Count_BitmapScalar(benchmark::State& state) {
    const auto& us = vok::calendars::usFederal();
    constexpr StandardDate kFirst = 61730;  // 1 January 1970, the data's first day
    const StandardDate last = 109212 + 64;
    const std::size_t words = static_cast<std::size_t>(last - kFirst) / 64 + 1;
    std::vector<std::uint64_t> bits(words);
    std::vector<std::uint32_t> before(words + 1);
    for (StandardDate d = kFirst; d < last; ++d)
        if (vok::isBusinessDay(d, us).value())
            bits[static_cast<std::size_t>(d - kFirst) / 64] |= std::uint64_t{1} << ((d - kFirst) % 64);
    for (std::size_t w = 0; w < words; ++w)
        before[w + 1] = before[w] + static_cast<std::uint32_t>(__builtin_popcountll(bits[w]));
    const auto businessBefore = [&](StandardDate d) {
        const auto x = static_cast<std::uint32_t>(d - kFirst);
        const std::uint64_t low = (std::uint64_t{1} << (x % 64)) - 1;
        return static_cast<std::int32_t>(before[x / 64]) +
               __builtin_popcountll(bits[x / 64] & low);
    };
    std::vector<std::int32_t> out(data.begins.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = businessBefore(data.ends[i]) - businessBefore(data.begins[i]);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
    state.counters["bytes"] = static_cast<double>(words * 8 + (words + 1) * 4);
}
BENCHMARK(Count_BitmapScalar)->Unit(benchmark::kMillisecond);

void Offset_Scalar(benchmark::State& state) {
    const auto& us = vok::calendars::usFederal();
    std::vector<StandardDate> out(data.begins.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = vok::businessDayOffset(data.begins[i], data.offsets[i],
                                            vok::BusinessDayRoll::Following, us)
                         .value_or(0);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(Offset_Scalar)->Unit(benchmark::kMillisecond);

void Offset_Batch(benchmark::State& state) {
    const auto& us = vok::calendars::usFederal();
    std::vector<StandardDate> out(data.begins.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::businessDayOffset(data.begins, data.offsets,
                                                        vok::BusinessDayRoll::Following, us, out));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(out.size()));
}
BENCHMARK(Offset_Batch)->Unit(benchmark::kMillisecond);

void Decompose_Batch(benchmark::State& state) {
    const auto dates = datesFor(state);
    Columns columns(dates.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(vok::decomposeDates(dates, columns.spans()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}

// std::chrono's conversion into the same five columns.
void Decompose_Chrono(benchmark::State& state) {
    using namespace std::chrono;
    constexpr sys_days kDayZero{year{1800} / December / 28};
    const auto dates = datesFor(state);
    Columns c(dates.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const sys_days sd = kDayZero + days{dates[i]};
            const year_month_day ymd{sd};
            c.year[i] = static_cast<std::int16_t>(static_cast<int>(ymd.year()));
            c.month[i] = static_cast<std::uint8_t>(static_cast<unsigned>(ymd.month()));
            c.day[i] = static_cast<std::uint8_t>(static_cast<unsigned>(ymd.day()));
            c.weekday[i] = static_cast<std::uint8_t>(weekday{sd}.c_encoding());
            c.dayOfYear[i] =
                static_cast<std::int16_t>((sd - sys_days{ymd.year() / January / 1}).count() + 1);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}

// The toolbox's scalar decomposition (which also fills the texts of the date parts).
void Decompose_ScalarDecomposeDate(benchmark::State& state) {
    const auto dates = datesFor(state);
    Columns c(dates.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < dates.size(); ++i) {
            const vok::DateParts p = vok::decomposeDate(dates[i]);
            c.year[i] = static_cast<std::int16_t>(p.year);
            c.month[i] = static_cast<std::uint8_t>(p.month);
            c.day[i] = static_cast<std::uint8_t>(p.day);
            c.weekday[i] = static_cast<std::uint8_t>(p.dayOfWk);
            c.dayOfYear[i] = static_cast<std::int16_t>(p.dayOfYr);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
}

template <class T>
void readInto(std::ifstream& in, std::vector<T>& v, std::size_t n) {
    v.resize(n);
    in.read(reinterpret_cast<char*>(v.data()), static_cast<std::streamsize>(n * sizeof(T)));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strncmp(argv[1], "--holidays=", 11) == 0) {
        const auto holidays = vok::calendars::usFederal().holidays();
        std::ofstream out(argv[1] + 11, std::ios::binary);
        out.write(reinterpret_cast<const char*>(holidays.data()),
                  static_cast<std::streamsize>(holidays.size_bytes()));
        return out ? 0 : 1;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: calendar_bench DATA [benchmark flags] (see calendars.py)\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    const auto n = static_cast<std::size_t>(in.tellg()) / (4 * sizeof(std::int32_t));
    in.seekg(0);
    readInto(in, data.begins, n);
    readInto(in, data.ends, n);
    readInto(in, data.offsets, n);
    readInto(in, data.dates, n);
    if (!in || n < kCachedDates) {
        std::fprintf(stderr, "cannot read the data in %s\n", argv[1]);
        return 1;
    }
    for (auto* b : {benchmark::RegisterBenchmark("Decompose_Batch", Decompose_Batch),
                    benchmark::RegisterBenchmark("Decompose_Chrono", Decompose_Chrono),
                    benchmark::RegisterBenchmark("Decompose_ScalarDecomposeDate",
                                                 Decompose_ScalarDecomposeDate)})
        b->Arg(static_cast<std::int64_t>(kCachedDates))->Arg(static_cast<std::int64_t>(n));
    argv[1] = argv[0];
    ++argv;
    --argc;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
