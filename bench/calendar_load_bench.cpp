// The cost of the shipped calendars: every one read from its definition and asked one
// question, in time and heap, against the floor of reading them and expanding each over the
// whole range at once (what a calendar cost before it expanded by spans of years); and the
// first question on a calendar just made, against a later question on it.
//
// usage: calendar_load_bench [repetitions]

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "vok16w/calendars.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

constexpr StandardDate kJuly4th2024 = 81638;

struct Cost {
    double ms = 0;
    double mib = 0;
};

// Every shipped calendar read from its text and asked once; `whole` expands each over every
// year as well.
Cost loadAll(const std::vector<std::pair<std::string, std::string>>& files, bool whole,
             int repetitions) {
    std::vector<double> times, heaps;
    for (int r = 0; r < repetitions; ++r) {
        std::vector<vok::BusinessCalendar> kept;
        kept.reserve(files.size());
        const std::size_t heap0 = heapInUse();
        const auto t0 = Clock::now();
        for (const auto& [name, text] : files) {
            const vok::DefinitionResult cal = vok::parseCalendar(text, name);
            if (!cal) std::abort();
            if (whole) (void)cal->holidays();
            if (!vok::isBusinessDay(kJuly4th2024, *cal)) std::abort();
            kept.push_back(*cal);
        }
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        heaps.push_back(static_cast<double>(heapInUse() - heap0) / (1024.0 * 1024.0));
    }
    return {median(times), median(heaps)};
}

}  // namespace

int main(int argc, char** argv) {
    const int repetitions = argc > 1 ? std::atoi(argv[1]) : 21;
    if (repetitions < 1) {
        std::fprintf(stderr, "usage: calendar_load_bench [repetitions]\n");
        return 2;
    }
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& code : vok::calendars::names())
        files.emplace_back(code + ".toml", vok::calendars::find(code)->definition());

    const Cost lazy = loadAll(files, false, repetitions);
    const Cost eager = loadAll(files, true, repetitions);

    // A calendar made anew from a read definition shares it and has expanded nothing.
    const vok::BusinessCalendar us = vok::calendars::find("US").value();
    std::vector<double> first, later;
    for (int r = 0; r < repetitions * 50; ++r) {
        const vok::BusinessCalendar fresh =
            us.withReachPolicy(vok::ReachPolicy::Weekends).withReachPolicy(vok::ReachPolicy::Estimate);
        const auto t0 = Clock::now();
        const bool a = vok::isBusinessDay(kJuly4th2024 + r % 300, fresh).value();
        const auto t1 = Clock::now();
        const bool b = vok::isBusinessDay(kJuly4th2024 + 1 + r % 300, fresh).value();
        const auto t2 = Clock::now();
        if (a && b && r < 0) std::abort();
        first.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        later.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    const double firstUs = median(first), laterUs = median(later);

    std::printf("%zu shipped calendars, each read and asked one question:\n", files.size());
    std::printf("  by spans of years      %8.3f ms %8.3f MiB\n", lazy.ms, lazy.mib);
    std::printf("  the whole range at once %7.3f ms %8.3f MiB\n", eager.ms, eager.mib);
    std::printf("  per calendar, by spans  %7.3f ms %8.3f MiB\n", lazy.ms / files.size(),
                lazy.mib / files.size());
    std::printf("ratio whole range / by spans, time   = %6.1f\n", eager.ms / lazy.ms);
    std::printf("ratio whole range / by spans, memory = %6.1f\n", eager.mib / lazy.mib);
    std::printf("first question on a new US calendar  %8.2f us\n", firstUs);
    std::printf("a later question on it               %8.2f us\n", laterUs);
    std::printf("ratio first / later question         = %6.1f\n", firstUs / laterUs);
    return 0;
}
