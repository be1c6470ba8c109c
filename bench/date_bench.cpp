// Date routines against two floors measured in the same run:
// - std::chrono's conversion of a day count to year/month/day plus the weekday;
// - a value-only full decomposition (civil date, weekday, day of year, days in month, leap)
//   written here from Howard Hinnant's published formulas ("chrono-Compatible Low-Level
//   Date Algorithms"): no full decomposition can do less.
// After the benchmarks the program prints each routine's time as a multiple of each floor:
// the ratio of the medians over the repetitions, and the lowest and highest ratio of one
// repetition to the floor's repetition of the same number. With
// --benchmark_report_aggregates_only only the medians and their spread (cv) are known.
//
// Every benchmark walks the accepted days in the same order, so the branches of the
// calendar see the same data. Fair runs: taskset -c N date_bench --benchmark_repetitions=5
// --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "ratio_reporter.h"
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

// The published formulas, over days counted from 1 January 1970.
namespace hinnant {

constexpr int daysFromCivil(int y, unsigned m, unsigned d) noexcept {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);             // [0, 399]
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + static_cast<int>(doe) - 719468;
}

struct Decomposition {
    int year;
    unsigned month;        // [1, 12]
    unsigned day;          // [1, 31]
    unsigned weekday;      // [0, 6], 0 = Sunday
    unsigned dayOfYear;    // [1, 366]
    unsigned daysInMonth;  // [28, 31]
    bool leap;
};

constexpr Decomposition decompose(int z) noexcept {
    // weekday_from_days
    const unsigned weekday = static_cast<unsigned>(z >= -4 ? (z + 4) % 7 : (z + 5) % 7 + 6);
    // civil_from_days
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);                // [0, 146096]
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);  // [0, 365], from 1 March
    const unsigned mp = (5 * doy + 2) / 153;                       // [0, 11]
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;               // [1, 31]
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;                  // [1, 12]
    const int y = static_cast<int>(yoe) + era * 400 + (m <= 2);
    // is_leap, last_day_of_month
    const bool leap = y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
    constexpr unsigned char kCommon[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const unsigned daysInMonth = m != 2 || !leap ? kCommon[m - 1] : 29u;
    // Day of the year from the day counted from 1 March.
    const unsigned dayOfYear = doy >= 306 ? doy - 305 : doy + 60 + leap;
    return {y, m, d, weekday, dayOfYear, daysInMonth, leap};
}

constexpr int kDayZero = daysFromCivil(1800, 12, 28);
static_assert(decompose(71268 + kDayZero).year == 1996 && decompose(71268 + kDayZero).day == 12);
static_assert(decompose(71268 + kDayZero).weekday == 1 && decompose(71268 + kDayZero).leap);
static_assert(decompose(71268 + kDayZero).dayOfYear == 43);
static_assert(decompose(71268 + kDayZero).daysInMonth == 29);

}  // namespace hinnant

void Floor_HinnantDecomposition(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) {
        const hinnant::Decomposition d = hinnant::decompose(walk.next() + hinnant::kDayZero);
        benchmark::DoNotOptimize(d);
    }
}
BENCHMARK(Floor_HinnantDecomposition);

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

using Query = std::int16_t (*)(StandardDate);

template <Query query>
void QueryBench(benchmark::State& state) {
    DayWalk walk;
    for (auto _ : state) benchmark::DoNotOptimize(query(walk.next()));
}
// The name is what the ratios are printed under.
#define QUERY_BENCHMARK(routine) BENCHMARK(QueryBench<static_cast<Query>(routine)>)->Name(#routine)
QUERY_BENCHMARK(VOK_DayOfWkN);
QUERY_BENCHMARK(VOK_IsAWkDay);
QUERY_BENCHMARK(VOK_LeapYear);
QUERY_BENCHMARK(VOK_IsLastDy);
QUERY_BENCHMARK(VOK_DaysInMn);
QUERY_BENCHMARK(VOK_DayOfYr);
QUERY_BENCHMARK(VOK_WeekOfYr);
QUERY_BENCHMARK(VOK_QtrOfYr);
QUERY_BENCHMARK(VOK_DaysLfYr);

void BusDays(benchmark::State& state) {
    const auto span = static_cast<std::int32_t>(state.range(0));
    DayWalk walk;
    for (auto _ : state) {
        const std::int32_t low = walk.next();
        benchmark::DoNotOptimize(Vok_BusDays(low, low + span));
    }
}
BENCHMARK(BusDays)->Arg(10)->Arg(100000);

using bench::printRatio;
using bench::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    bench::RatioReporter reporter;
    if (!bench::runBenchmarks(argc, argv, reporter)) return 1;

    // A goal is against the value-only full decomposition: the shared parts within 1.3
    // times it, the value form (which also makes and drops its text fields) within 2.
    const struct {
        const char* label;
        const char* name;
        double goal = 0;
    } floors[] = {{"chrono", "Floor_ChronoCivilAndWeekday"},
                  {"hinnant", "Floor_HinnantDecomposition"}},
      rows[] = {
          {"hinnant", "Floor_HinnantDecomposition"},
          {"decompose", "DecomposeDate", 2.0},
          {"dateparm", "DateParm", 1.3},
          {"dayofwkn", "VOK_DayOfWkN"},
          {"isawkday", "VOK_IsAWkDay"},
          {"leapyear", "VOK_LeapYear"},
          {"islastdy", "VOK_IsLastDy"},
          {"daysinmn", "VOK_DaysInMn"},
          {"dayofyr", "VOK_DayOfYr"},
          {"weekofyr", "VOK_WeekOfYr"},
          {"qtrofyr", "VOK_QtrOfYr"},
          {"dayslfyr", "VOK_DaysLfYr"},
          {"busdays10", "BusDays/10"},
          {"busdays100000", "BusDays/100000"},
      };
    for (const auto& f : floors) {
        const RatioReporter::Times* floor = reporter.find(f.name);
        if (!floor) continue;  // the floor was filtered out
        for (const auto& row : rows) {
            const RatioReporter::Times* t = reporter.find(row.name);
            if (t && t != floor)
                printRatio(row.label, *t, f.label, *floor,
                           std::string_view(f.label) == "hinnant" ? row.goal : 0);
        }
    }
    const RatioReporter::Times* b10 = reporter.find("BusDays/10");
    const RatioReporter::Times* b100k = reporter.find("BusDays/100000");
    if (b10 && b100k) printRatio("busdays100000", *b100k, "busdays10", *b10);
    return 0;
}
