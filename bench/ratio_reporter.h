#pragma once
// What the Google Benchmark programs share: a console reporter that keeps, for every
// benchmark, the time per iteration of each repetition (when they are reported) and the
// median and cv aggregates (when there are repetitions), so that main() can print ratios
// against the floor measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // Without colours: a coloured table leaves its reset sequence at the start of the first
    // line printed after it.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    struct Times {
        std::vector<double> repetitions;
        double median = 0;  // the aggregate, or 0
        double cv = -1;     // the aggregate, or -1
        /// The median over the repetitions, or the aggregate when only that was reported.
        double typical() const { return repetitions.empty() ? median : bench::median(repetitions); }
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            Times& times = times_[nameOf(run)];
            if (run.run_type == Run::RT_Iteration) {
                times.repetitions.push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                times.median = run.GetAdjustedRealTime();
            } else if (run.aggregate_name == "cv") {
                times.cv = run.real_accumulated_time;  // a fraction
            }
        }
    }

    /// `name` is "Function" or "Function/arg"; nullptr when it did not run.
    const Times* find(const std::string& name) const {
        const auto it = times_.find(name);
        return it == times_.end() ? nullptr : &it->second;
    }
    /// The typical time per iteration of `name`; 0 when it did not run.
    double get(const std::string& name) const {
        const Times* t = find(name);
        return t ? t->typical() : 0.0;
    }

  private:
    static std::string nameOf(const Run& run) {
        return run.run_name.function_name +
               (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
    }
    std::map<std::string, Times> times_;
};

/// Runs the benchmarks the command line asks for into `reporter`; false when it holds an
/// argument Google Benchmark does not know.
inline bool runBenchmarks(int argc, char** argv, RatioReporter& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

/// One line: the ratio of the typical times, and the spread of the ratios of one
/// repetition to the floor's repetition of the same number (or the two cvs).
/// With a `goal`, the line ends saying plainly whether the ratio meets it (is at most it).
inline void printRatio(const char* label, const RatioReporter::Times& t, const char* floorLabel,
                       const RatioReporter::Times& floor, double goal = 0) {
    const double top = t.typical(), bottom = floor.typical();
    if (top <= 0 || bottom <= 0) return;
    std::printf("ratio %-16s/%-8s = %5.2f", label, floorLabel, top / bottom);
    const std::size_t n = std::min(t.repetitions.size(), floor.repetitions.size());
    if (n > 1) {
        std::vector<double> ratios;
        for (std::size_t i = 0; i < n; ++i) ratios.push_back(t.repetitions[i] / floor.repetitions[i]);
        const auto [lo, hi] = std::minmax_element(ratios.begin(), ratios.end());
        std::printf("   (%.2f to %.2f over %zu repetitions)", *lo, *hi, n);
    } else if (t.cv >= 0 && floor.cv >= 0) {
        std::printf("   (cv %.1f%% and %.1f%% of the floor)", 100 * t.cv, 100 * floor.cv);
    }
    if (goal > 0)
        std::printf("   goal <= %.2f: %s", goal, top / bottom <= goal ? "met" : "MISSED");
    std::printf("\n");
}

}  // namespace bench
