"""A calendar captured in a function goes to Dask worker processes and counts there as
numpy counts here."""

import numpy as np
import pandas as pd
import pytest
from numpy.testing import assert_array_equal

import vok16w

distributed = pytest.importorskip("dask.distributed")
dd = pytest.importorskip("dask.dataframe")


def test_map_partitions_on_two_worker_processes(rng):
    us = vok16w.Calendar.us_federal()
    n = 200_000
    begins = rng.integers(0, 40_000, n).astype("M8[D]").astype("M8[ns]")
    frame = pd.DataFrame({"begin": begins, "end": begins + rng.integers(-900, 900, n) * 86_400 * 10**9})
    frame["end"] = frame["end"].astype("M8[ns]")

    def count(part):
        return vok16w.busday_count(part["begin"], part["end"], busdaycal=us)

    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                  dashboard_address=None) as cluster, \
            distributed.Client(cluster) as client:
        got = dd.from_pandas(frame, npartitions=8).map_partitions(count, meta=("n", "i8"))
        result = got.compute()
        # The work ran in the workers' own processes.
        pids = client.run(lambda: __import__("os").getpid())
    assert len(set(pids.values())) == 2 and __import__("os").getpid() not in pids.values()
    expected = np.busday_count(frame["begin"].to_numpy().astype("M8[D]"),
                               frame["end"].to_numpy().astype("M8[D]"), holidays=us.holidays)
    assert_array_equal(result.sort_index().to_numpy(), expected)
