"""vok16w's busday_count and busday_offset against numpy's and pandas' on the same arrays, in
one process, each timed the same way (the best of several runs).

    PYTHONPATH=build/python taskset -c 3 /usr/bin/python3 bench/python_busdays.py

--cxx build/bench/calendar_bench also times the toolbox's C++ batch forms on the same pairs
(written to a file for it), the floor of the batch path: the module's time over it is what
reading numpy's int64 days and writing its results costs.

--threads N also times busday_count split over N Python threads against one thread, which
shows the GIL released, beside the memory bandwidth the same bytes get from numpy's copy on as
many threads (pin to N cores for that: taskset -c 2-5).
"""

import argparse
import threading
import time
import warnings

import numpy as np
import pandas as pd
from pandas.tseries.holiday import USFederalHolidayCalendar
from pandas.tseries.offsets import CustomBusinessDay

import vok16w


def best(f, repeat):
    times = []
    for _ in range(repeat):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


def threaded(calls):
    workers = [threading.Thread(target=call) for call in calls]
    for w in workers:
        w.start()
    for w in workers:
        w.join()


def threads(args, begins, ends, calendars):
    """busday_count split over N Python threads against the same parts on one, into fresh
    results and into out= arrays already written once (no page to fault in); and the floor,
    memory bandwidth: numpy copying the same bytes (two int64 read, one written a pair), which
    releases the GIL as well, on one thread and on N."""
    parts = list(zip(np.array_split(begins, args.threads), np.array_split(ends, args.threads)))
    outs = [np.zeros(len(b), np.int64) for b, _ in parts]
    for name, (cal, _) in calendars.items():
        fresh = [lambda b=b, e=e: vok16w.busday_count(b, e, busdaycal=cal) for b, e in parts]
        into = [lambda b=b, e=e, o=o: vok16w.busday_count(b, e, busdaycal=cal, out=o)
                for (b, e), o in zip(parts, outs)]
        for label, calls in [("fresh results", fresh), ("into out=", into)]:
            one = best(lambda: [c() for c in calls], args.repeat)
            many = best(lambda: threaded(calls), args.repeat)
            print(f"busday_count {name:17} {label:14} {args.threads} threads: {one / many:4.2f}x "
                  f"one thread ({one * 1e3:.2f} ms, {many * 1e3:.2f} ms; "
                  f"{24 * len(begins) / many / 1e9:.1f} GB/s)")
    src = [np.ones(3 * len(b), np.int64) for b, _ in parts]
    dst = [np.empty_like(x) for x in src]
    copies = [lambda d=d, x=x: np.copyto(d, x) for d, x in zip(dst, src)]
    moved = 2 * sum(x.nbytes for x in src)
    one = best(lambda: [c() for c in copies], args.repeat)
    many = best(lambda: threaded(copies), args.repeat)
    print(f"memory floor, numpy copying the same bytes: one thread {moved / one / 1e9:.1f} GB/s, "
          f"{args.threads} threads {moved / many / 1e9:.1f} GB/s")


def cxx_floor(args, begins, ends, offsets, us):
    """The C++ batch forms on the same pairs, timed by calendar_bench (best of its runs)."""
    import json
    import subprocess
    import tempfile

    standard = lambda d: (d.astype("i8") + 61730).astype(np.int32)  # StandardDate numbers
    with tempfile.NamedTemporaryFile(suffix=".i32") as data:
        np.concatenate([standard(begins), standard(ends), offsets.astype(np.int32),
                        standard(begins)]).tofile(data.name)
        run = subprocess.run([args.cxx, data.name, "--benchmark_filter=^(Count|Offset)_Batch$",
                              "--benchmark_format=json", f"--benchmark_repetitions={args.repeat}",
                              "--benchmark_report_aggregates_only=false"],
                             check=True, capture_output=True, text=True)
    times = {}
    for b in json.loads(run.stdout)["benchmarks"]:
        if b.get("run_type") == "iteration":
            name = b["name"].split("/")[0]
            times[name] = min(times.get(name, float("inf")), b["real_time"] / 1e3)  # ms -> s
    for name, ours in [("Count_Batch", lambda: vok16w.busday_count(begins, ends, busdaycal=us)),
                       ("Offset_Batch", lambda: vok16w.busday_offset(begins, offsets,
                                                                     roll="following",
                                                                     busdaycal=us))]:
        t = best(ours, args.repeat)
        print(f"{name:14} US federal        vok16w {t * 1e3:8.2f} ms  C++ batch "
              f"{times[name] * 1e3:8.2f} ms  {t / times[name]:5.2f}x the C++ batch's time")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pairs", type=int, default=1_000_000)
    parser.add_argument("--repeat", type=int, default=7)
    parser.add_argument("--pandas-pairs", type=int, default=20_000,
                        help="pandas steps one date at a time: timed on this many")
    parser.add_argument("--threads", type=int, default=0)
    parser.add_argument("--cxx", help="the calendar_bench program, for the C++ floor")
    args = parser.parse_args()

    rng = np.random.default_rng(20240704)
    first, last = np.datetime64("1970-01-01").astype(int), np.datetime64("2099-01-01").astype(int)
    begins = rng.integers(first, last, args.pairs).astype("M8[D]")
    ends = begins + rng.integers(-1000, 1000, args.pairs)
    offsets = rng.integers(-250, 250, args.pairs)

    # numpy and pandas get pandas' own list of federal holidays; vok16w its calendar from
    # rules. The comparison below checks that both give the same answers.
    federal = USFederalHolidayCalendar().holidays("1960-01-01", "2110-12-31").values.astype("M8[D]")
    calendars = {
        "US federal": (vok16w.Calendar.us_federal(), np.busdaycalendar(holidays=federal)),
        "Monday to Friday": (vok16w.Calendar(), np.busdaycalendar()),
    }
    print(f"{args.pairs} pairs, best of {args.repeat} runs")
    for name, (ours, theirs) in calendars.items():
        cases = [
            ("busday_count",
             lambda: vok16w.busday_count(begins, ends, busdaycal=ours),
             lambda: np.busday_count(begins, ends, busdaycal=theirs)),
            ("busday_offset",
             lambda: vok16w.busday_offset(begins, offsets, roll="following", busdaycal=ours),
             lambda: np.busday_offset(begins, offsets, roll="following", busdaycal=theirs)),
        ]
        for routine, vok_call, numpy_call in cases:
            assert np.array_equal(vok_call(), numpy_call()), routine
            t_vok, t_np = best(vok_call, args.repeat), best(numpy_call, args.repeat)
            print(f"{routine:14} {name:17} vok16w {t_vok * 1e3:8.2f} ms  "
                  f"numpy {t_np * 1e3:8.2f} ms  {t_np / t_vok:6.1f}x")

    if args.cxx:
        cxx_floor(args, begins, ends, offsets, calendars["US federal"][0])

    # One call on two scalars, as a loop over rows makes it: the cost of the call itself.
    import timeit
    b, e = np.datetime64("2024-07-01"), np.datetime64("2024-08-01")
    bd, ed = b.item(), e.item()  # datetime.date
    us_np = calendars["US federal"][1]
    us_vok = calendars["US federal"][0]
    for label, ours, theirs in [
            ("busday_count(datetime64, datetime64)",
             lambda: vok16w.busday_count(b, e, busdaycal=us_vok),
             lambda: np.busday_count(b, e, busdaycal=us_np)),
            ("busday_count(str, str)",
             lambda: vok16w.busday_count("2024-07-01", "2024-08-01", busdaycal=us_vok),
             lambda: np.busday_count("2024-07-01", "2024-08-01", busdaycal=us_np)),
            ("busday_count(date, date)",
             lambda: vok16w.busday_count(bd, ed, busdaycal=us_vok),
             lambda: np.busday_count(bd, ed, busdaycal=us_np)),
            ("busday_offset(datetime64, 1)",
             lambda: vok16w.busday_offset(b, 1, busdaycal=us_vok),
             lambda: np.busday_offset(b, 1, busdaycal=us_np)),
            ("is_busday(datetime64)",
             lambda: vok16w.is_busday(b, busdaycal=us_vok),
             lambda: np.is_busday(b, busdaycal=us_np))]:
        assert ours() == theirs(), label
        t_vok = min(timeit.repeat(ours, number=20000, repeat=5)) / 20000
        t_np = min(timeit.repeat(theirs, number=20000, repeat=5)) / 20000
        print(f"one call {label:38} vok16w {t_vok * 1e9:6.0f} ns  numpy {t_np * 1e9:6.0f} ns  "
              f"{t_vok / t_np:4.2f}x numpy's time")

    # pandas offsets each date on its own; the same dates and offsets, fewer of them.
    n = min(args.pandas_pairs, args.pairs)
    bday = CustomBusinessDay(holidays=federal)
    stamps = pd.DatetimeIndex(begins[:n])
    steps = offsets[:n]
    ours = vok16w.Calendar.us_federal()

    def pandas_call():
        return [s + int(k) * bday for s, k in zip(stamps, steps)]

    def pandas_index_call():
        with warnings.catch_warnings():  # pandas warns that it is not vectorised
            warnings.simplefilter("ignore")
            return stamps + 5 * bday

    rolls = np.where(steps > 0, "backward", "forward")  # pandas' rolls, see its _apply

    def vok_same():
        return [vok16w.busday_offset(begins[:n][rolls == r], steps[rolls == r], roll=r,
                                     busdaycal=ours) for r in ("backward", "forward")]

    expected = np.array([t.to_datetime64() for t in pandas_call()], "M8[D]")
    got = np.empty(n, "M8[D]")
    for r, part in zip(("backward", "forward"), vok_same()):
        got[rolls == r] = part
    assert np.array_equal(got, expected)
    t_pd = best(pandas_call, 3) / n
    t_pd_index = best(pandas_index_call, 3) / n
    t_vok = best(lambda: vok16w.busday_offset(begins, offsets, roll="following",
                                              busdaycal=ours), args.repeat) / args.pairs
    print(f"pandas CustomBusinessDay, US federal: Timestamp + n * CBD {t_pd * 1e9:8.0f} ns a "
          f"date, DatetimeIndex + 5 * CBD {t_pd_index * 1e9:8.0f} ns a date; vok16w "
          f"busday_offset {t_vok * 1e9:6.1f} ns a date: {t_pd / t_vok:8.0f}x and "
          f"{t_pd_index / t_vok:6.0f}x")

    if args.threads > 1:
        threads(args, begins, ends, calendars)


if __name__ == "__main__":
    main()
