"""vok16w.busday_count against numpy.busday_count on a Dask cluster of worker processes: the
same rows, the same cluster, each timed the same way (the best of several runs).

    PYTHONPATH=build/python /usr/bin/python3 bench/python_dask.py --rows 100000000 --workers 4

The rows are drawn in the workers (dates from 1970 to 2099, spans up to 1,000 days); each
block is counted where it lies and only the block's sum comes back, so the time is the
counting, not the moving of rows. The calendar goes to the workers inside the function.
"""

import argparse
import time

import dask.array as da
import numpy as np
from dask.distributed import Client, LocalCluster

import vok16w


def best(f, repeat):
    times = []
    for run in range(repeat):
        start = time.perf_counter()
        result = f(run)
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rows", type=int, default=100_000_000)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--block", type=int, default=5_000_000)
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()

    us = vok16w.Calendar.us_federal()
    holidays = us.holidays  # numpy counts with the same days

    def ours(b, e):
        return vok16w.busday_count(b.astype("M8[D]"), e.astype("M8[D]"), busdaycal=us)

    def theirs(b, e):
        return np.busday_count(b.astype("M8[D]"), e.astype("M8[D]"), holidays=holidays)

    with LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster):
        state = da.random.RandomState(20240704)
        begins = state.randint(0, 47_000, args.rows, chunks=args.block).persist()
        ends = (begins + state.randint(-1000, 1000, args.rows, chunks=args.block)).persist()

        def total(count):
            # A token of each run's own, or the cluster could hand back what a run before
            # computed under the same name.
            return lambda run: int(da.map_blocks(count, begins, ends, dtype=np.int64,
                                                 token=f"{count.__name__}-{run}")
                                   .sum().compute())

        t_ours, n_ours = best(total(ours), args.repeat)
        t_theirs, n_theirs = best(total(theirs), args.repeat)
        assert n_ours == n_theirs, (n_ours, n_theirs)
    print(f"{args.rows} rows on {args.workers} worker processes, best of {args.repeat}: vok16w "
          f"{t_ours:.2f} s, numpy {t_theirs:.2f} s, {t_theirs / t_ours:.1f}x "
          f"({args.rows / t_ours / 1e6:.0f} and {args.rows / t_theirs / 1e6:.0f} million rows a "
          f"second)")


if __name__ == "__main__":
    main()
