"""The business calendars against numpy in one run, on the same data and the same core.

Writes a million random pairs (begins and ends in 1970 to 2099, offsets up to 2000 business
days) and a million dates, runs calendar_bench on them pinned to one core, times numpy's
busday_count and busday_offset on the same arrays on that core, and prints each time per
element and each ratio. numpy gets the toolbox's own US federal holidays (every year 1 to
9999), and for a second figure only those of 1970 to 2099, its best case.

usage: /usr/bin/python3 bench/calendars.py build/bench/calendar_bench [--core N]
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

EPOCH = 61730  # the day number of 1 January 1970, numpy's day 0
FIRST_1970, LAST_2099 = 61730, 109211


def timed(function, repetitions):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        function()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("bench")
    parser.add_argument("--core", type=int, default=3)
    parser.add_argument("--pairs", type=int, default=1_000_000)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})
    pin = ["taskset", "-c", str(args.core)]
    n = args.pairs

    with tempfile.TemporaryDirectory() as scratch:
        holidays_file = os.path.join(scratch, "holidays")
        subprocess.run(pin + [args.bench, f"--holidays={holidays_file}"], check=True)
        holidays = np.fromfile(holidays_file, dtype=np.int32).astype(np.int64)

        rng = np.random.default_rng(20261225)
        begins = rng.integers(FIRST_1970, LAST_2099 + 1, n).astype(np.int32)
        ends = np.clip(begins + rng.integers(-3000, 3001, n), FIRST_1970, LAST_2099).astype(np.int32)
        offsets = rng.integers(-2000, 2001, n).astype(np.int32)
        dates = rng.integers(FIRST_1970, LAST_2099 + 1, n).astype(np.int32)
        data_file = os.path.join(scratch, "data")
        np.concatenate([begins, ends, offsets, dates]).tofile(data_file)

        run = subprocess.run(pin + [args.bench, data_file,
                                    f"--benchmark_repetitions={args.repetitions}",
                                    "--benchmark_report_aggregates_only=true",
                                    "--benchmark_format=json"],
                             check=True, capture_output=True, text=True)
    report = json.loads(run.stdout)
    ns = {}  # per element, the median over the repetitions
    for b in report["benchmarks"]:
        if b.get("aggregate_name") != "median":
            continue
        ns[b["run_name"]] = 1e9 / b["items_per_second"]

    to_np = lambda days: (days.astype(np.int64) - EPOCH).astype("datetime64[D]")
    b_np, e_np, d_np = to_np(begins), to_np(ends), to_np(dates)
    off64 = offsets.astype(np.int64)
    full = np.busdaycalendar(holidays=to_np(holidays))
    modern = np.busdaycalendar(
        holidays=to_np(holidays[(holidays >= FIRST_1970) & (holidays <= LAST_2099)]))
    r = args.repetitions
    per = lambda seconds: seconds * 1e9 / n
    ns["numpy busday_count"] = per(timed(lambda: np.busday_count(b_np, e_np, busdaycal=full), r))
    ns["numpy busday_count, 1970-2099 holidays"] = per(
        timed(lambda: np.busday_count(b_np, e_np, busdaycal=modern), r))
    ns["numpy busday_offset"] = per(timed(
        lambda: np.busday_offset(b_np, off64, roll="following", busdaycal=full), r))
    ns["numpy busday_offset, 1970-2099 holidays"] = per(timed(
        lambda: np.busday_offset(b_np, off64, roll="following", busdaycal=modern), r))

    def numpy_columns():
        y = d_np.astype("M8[Y]")
        m = d_np.astype("M8[M]")
        return (y.astype(np.int64) + 1970, m.astype(np.int64) % 12 + 1,
                (d_np - m).astype(np.int64) + 1, (d_np.astype(np.int64) + 4) % 7,
                (d_np - y).astype(np.int64) + 1)
    ns["numpy decomposition into five columns"] = per(timed(numpy_columns, r))

    print(f"{n} elements, core {args.core}, median of {r} repetitions, ns per element")
    for name, value in ns.items():
        print(f"  {name:45s} {value:9.3f}")

    def ratio(label, slow, fast, goal=None):
        value = ns[slow] / ns[fast]
        verdict = "" if goal is None else \
            f"   goal >= {goal}: {'met' if value >= goal else 'MISSED'}"
        print(f"ratio {label:58s} = {value:7.1f}{verdict}")
    print()
    ratio("numpy busday_count / batch businessDayCount", "numpy busday_count", "Count_Batch")
    ratio("numpy busday_count (1970-2099) / batch businessDayCount",
          "numpy busday_count, 1970-2099 holidays", "Count_Batch")
    ratio("numpy busday_count / scalar businessDayCount", "numpy busday_count", "Count_Scalar")
    ratio("numpy busday_offset / batch businessDayOffset", "numpy busday_offset", "Offset_Batch",
          60)
    ratio("numpy busday_offset (1970-2099) / batch businessDayOffset",
          "numpy busday_offset, 1970-2099 holidays", "Offset_Batch")
    ratio("scalar / batch businessDayCount", "Count_Scalar", "Count_Batch")
    # The layout not taken: a bit a day counted with popcount, against the ranks.
    ratio("bit a day, scalar / batch businessDayCount", "Count_BitmapScalar", "Count_Batch")
    ratio("scalar businessDayCount / bit a day, scalar", "Count_Scalar", "Count_BitmapScalar")
    ratio("scalar / batch businessDayOffset", "Offset_Scalar", "Offset_Batch", 2)
    for size in (4096, n):
        ratio(f"std::chrono / decomposeDates, {size} dates", f"Decompose_Chrono/{size}",
              f"Decompose_Batch/{size}")
        ratio(f"scalar decomposeDate / decomposeDates, {size} dates",
              f"Decompose_ScalarDecomposeDate/{size}", f"Decompose_Batch/{size}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
