"""A market's is_open against a pandas floor, in one run on one core.

The floor is what a pandas user writes with the session table in hand: tz_convert to the
market's zone for each instant's local day, then a vectorised comparison against that day's
open and close (searchsorted into the table's days, two comparisons). It gets the table
free, from the toolbox's own sessions(); only the instants are timed. Also times the
sessions of ten years. Ten million random instants in 2015-2024 by default.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/markets.py [--market XNYS] [--core N]
"""

import argparse
import os
import statistics
import time

import numpy as np
import pandas as pd

import vok16w


def timed(function, repetitions):
    times = []
    for _ in range(repetitions):
        start = time.perf_counter()
        result = function()
        times.append(time.perf_counter() - start)
    return statistics.median(times), result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--market", default="XNYS")
    parser.add_argument("--core", type=int, default=3)
    parser.add_argument("--instants", type=int, default=10_000_000)
    parser.add_argument("--repetitions", type=int, default=5)
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.core})

    m = vok16w.market(args.market)
    rng = np.random.default_rng(20261225)
    lo, hi = pd.Timestamp("2015-01-01", tz="UTC").value, pd.Timestamp("2025-01-01", tz="UTC").value
    instants = rng.integers(lo, hi, args.instants).view("M8[ns]")

    table = m.sessions("2014-12-30", "2025-01-02")
    days, opens, closes = table["date"], table["open"], table["close"]

    def floor():
        local = pd.DatetimeIndex(instants, tz="UTC").tz_convert(m.time_zone)
        day = local.tz_localize(None).values.astype("M8[D]")
        i = np.minimum(np.searchsorted(days, day), len(days) - 1)
        return (days[i] == day) & (instants >= opens[i]) & (instants < closes[i])

    ours_time, ours = timed(lambda: m.is_open(instants), args.repetitions)
    floor_time, theirs = timed(floor, args.repetitions)
    # The floor knows no breaks; on a market without them both answers must agree.
    if np.isnat(table["break_start"]).all():
        assert (ours == theirs).all(), "is_open and the pandas floor disagree"
    sessions_time, s = timed(lambda: m.sessions("2015-01-01", "2024-12-31"), args.repetitions)

    n = args.instants
    print(f"{args.market} is_open:        {ours_time / n * 1e9:6.2f} ns an instant")
    print(f"pandas floor:          {floor_time / n * 1e9:6.2f} ns an instant")
    print(f"ratio floor / is_open: {floor_time / ours_time:6.1f}")
    print(f"sessions of ten years: {sessions_time * 1e3:6.3f} ms ({len(s['date'])} sessions)")


if __name__ == "__main__":
    main()
