"""Time zones against pandas, which reads the same tz database: local times of random
instants and of the hours around every change (through zoneinfo, which follows each zone's
rule past 2037), and the instants of local times in gaps and overlaps under both choices
(through pytz, Debian's over the system's files: pandas 1.5 with a zoneinfo zone neither
shifts a time in a gap forward nor takes ambiguous=False; pytz knows no change after 2037,
so past it the instants are checked by the way back from the local times)."""

from zoneinfo import ZoneInfo

import numpy as np
import pandas as pd
import pytest

import vok16w

ZONES = [
    "America/New_York",
    "Europe/London",
    "Europe/Berlin",
    "Asia/Tokyo",
    "Australia/Sydney",
    "Asia/Kolkata",
    "America/Sao_Paulo",
    "Pacific/Chatham",
    "Asia/Kathmandu",
    "Africa/Casablanca",
]
NS = 1_000_000_000
START, END = pd.Timestamp("1950-01-01").value, pd.Timestamp("2080-01-01").value


def pandas_local(instants, zone):
    return pd.DatetimeIndex(instants.view("M8[ns]"), tz="UTC").tz_convert(ZoneInfo(zone)).tz_localize(None).asi8


def transitions(zone):
    """Each UTC instant, 1950 to 2080, where the zone's offset changes, found by pandas."""
    hours = np.arange(START, END, 3600 * NS, dtype=np.int64)
    offsets = pandas_local(hours, zone) - hours
    return hours[1:][np.diff(offsets) != 0]


@pytest.mark.parametrize("zone", ZONES)
def test_local_times_agree_with_pandas(zone):
    rng = np.random.default_rng(5)
    random = rng.integers(START, END, 200_000)
    changes = transitions(zone)
    # Every change, and the seconds and nanoseconds on either side of it.
    near = (changes[:, None] + np.array([-3600 * NS, -NS, -1, 0, 1, NS, 3600 * NS])).ravel()
    instants = np.concatenate([random, near]).astype(np.int64)
    z = vok16w.time_zone(zone)
    ours = z.to_local(instants.view("M8[ns]"))
    assert ours.dtype == np.dtype("M8[ns]")
    np.testing.assert_array_equal(ours.view("i8"), pandas_local(instants, zone))
    assert len(changes) > 0 or zone in ("Asia/Tokyo", "Asia/Kolkata", "Asia/Kathmandu")


@pytest.mark.parametrize("zone", ZONES)
@pytest.mark.parametrize("ambiguous", ["earliest", "latest"])
def test_instants_of_local_times_agree_with_pandas(zone, ambiguous):
    changes = transitions(zone)
    local_changes = pandas_local(changes, zone)
    # Local times around each change, in minutes: inside every gap and overlap.
    steps = np.arange(-120, 121, 7, dtype=np.int64) * 60 * NS
    rng = np.random.default_rng(9)
    local = np.concatenate([(local_changes[:, None] + steps).ravel(), rng.integers(START, END, 50_000)])
    z = vok16w.time_zone(zone)
    ours = z.to_utc(local.view("M8[ns]"), ambiguous=ambiguous).view("i8")
    until_2037 = local < pd.Timestamp("2037-01-01").value
    theirs = (
        pd.DatetimeIndex(local[until_2037].view("M8[ns]"))
        .tz_localize(zone, nonexistent="shift_forward",
                     ambiguous=np.full(until_2037.sum(), ambiguous == "earliest"))
        .asi8
    )
    # pandas 1.5 shifts some times in a gap past its end: those of a gap that does not fall on
    # a whole hour of UTC (Kathmandu 1986, Chatham), or follows a change of offset that is not
    # an hour. Where the two differ, the time must be in a gap and ours its end: the instant
    # before shows an earlier local time, ours a later one.
    differ = ours[until_2037] != theirs
    ours_there, local_there = ours[until_2037][differ], local[until_2037][differ]
    assert (pandas_local(ours_there - 1, zone) < local_there).all()
    assert (pandas_local(ours_there, zone) > local_there).all()
    assert differ.mean() < 0.03
    # Later: each instant shows the local time it came from, but for those in a gap, which
    # show the end of the gap.
    later = ~until_2037
    back = pandas_local(ours[later], zone)
    in_gap = back != local[later]
    np.testing.assert_array_equal(back[in_gap], pandas_local(ours[later][in_gap], zone))
    assert (back[in_gap] > local[later][in_gap]).all()
    assert in_gap.mean() < 0.05


def test_gap_and_overlap_in_new_york():
    z = vok16w.time_zone("America/New_York")
    gap = np.array(["2024-03-10T02:30"], dtype="M8[ns]")
    overlap = np.array(["2024-11-03T01:30"], dtype="M8[ns]")
    assert z.to_utc(gap)[0] == np.datetime64("2024-03-10T07:00")
    assert z.to_utc(gap, ambiguous="latest")[0] == np.datetime64("2024-03-10T07:00")
    assert z.to_utc(overlap)[0] == np.datetime64("2024-11-03T05:30")
    assert z.to_utc(overlap, ambiguous="latest")[0] == np.datetime64("2024-11-03T06:30")


def test_not_a_time_and_shapes():
    z = vok16w.time_zone("Europe/Berlin")
    t = np.array([["NaT", "2024-07-01T12:00"]], dtype="M8[ns]")
    local = z.to_local(t)
    assert local.shape == (1, 2)
    assert np.isnat(local[0, 0]) and local[0, 1] == np.datetime64("2024-07-01T14:00")
    assert z.to_local(np.datetime64("2024-01-01T00:00")) == np.datetime64("2024-01-01T01:00")


def test_bad_names_and_choices():
    with pytest.raises(ValueError, match="Nowhere/Land"):
        vok16w.time_zone("Nowhere/Land")
    with pytest.raises(ValueError, match="earliest"):
        vok16w.time_zone("UTC").to_utc(np.array([0], dtype="M8[ns]"), ambiguous="dst")


def test_zones_pickle_by_name():
    import pickle

    z = vok16w.time_zone("Asia/Tokyo")
    assert pickle.loads(pickle.dumps(z)) == z
    assert z.name == "Asia/Tokyo"
