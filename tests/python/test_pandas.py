"""The business-day routines on pandas' columns, time zones and units finer than a day,
against numpy on the same days."""

import datetime

import numpy as np
import pandas as pd
import pytest
from numpy.testing import assert_array_equal

import vok16w

US = vok16w.Calendar.us_federal()


def days_of(values):
    return np.asarray(values).astype("M8[D]")


@pytest.mark.parametrize("unit", ["s", "ms", "us", "ns"])
def test_a_series_of_any_unit_counts_as_its_days(rng, unit):
    stamps = rng.integers(-2 * 10**9, 4 * 10**9, 5000).astype(f"M8[s]").astype(f"M8[{unit}]")
    begins = pd.Series(stamps, index=pd.RangeIndex(10, 5010), name="start")
    ends = begins + pd.Timedelta(days=45)
    got = vok16w.busday_count(begins, ends, busdaycal=US)
    assert isinstance(got, pd.Series) and got.name == "start"
    assert got.index.equals(begins.index)
    expected = np.busday_count(days_of(begins), days_of(ends), holidays=US.holidays)
    assert_array_equal(got.to_numpy(), expected)


def test_times_before_1970_fall_on_the_day_they_are_in():
    late = np.array(["1969-12-31T23:59:59.999999999", "1900-03-01T00:00:00"], "M8[ns]")
    assert_array_equal(vok16w.busday_offset(late, 0, roll="forward"),
                       np.array(["1969-12-31", "1900-03-01"], "M8[D]"))


@pytest.mark.parametrize("zone", ["America/New_York", "Asia/Tokyo", "UTC"])
def test_a_tz_aware_time_is_the_day_where_it_is_written(zone):
    # 22:30 on 4 July in New York is 5 July in UTC; the day is the 4th, a holiday.
    local = pd.Series(pd.to_datetime(["2024-07-04 22:30", "2024-07-05 00:30"])).dt.tz_localize(zone)
    assert_array_equal(vok16w.is_busday(local, busdaycal=US).to_numpy(), [False, True])
    assert vok16w.is_busday(local[0], busdaycal=US) is np.False_
    index = pd.DatetimeIndex(local, name="when")
    got = vok16w.is_busday(index, busdaycal=US)
    assert isinstance(got, pd.Index) and got.name == "when" and list(got) == [False, True]


@pytest.mark.parametrize("date", [
    np.datetime64("2024-07-03T23:00"), np.datetime64("2024-07-03", "D"), "2024-07-03",
    datetime.date(2024, 7, 3), datetime.datetime(2024, 7, 3, 12),
    pd.Timestamp("2024-07-03 12:00"), pd.Timestamp("2024-07-03 23:00", tz="US/Pacific"),
    np.datetime64("2024-07", "M") + np.timedelta64(2, "D").astype("m8[M]"),
], ids=repr)
def test_a_scalar_in_gives_numpy_scalars_out(date):
    if isinstance(date, np.datetime64) and np.datetime_data(date.dtype)[0] == "M":
        date = np.datetime64("2024-07-03")
    assert vok16w.busday_offset(date, 1, busdaycal=US) == np.datetime64("2024-07-05")
    assert type(vok16w.busday_offset(date, 1, busdaycal=US)) is np.datetime64
    assert type(vok16w.busday_count(date, "2024-07-10", busdaycal=US)) is np.int64
    assert vok16w.busday_count(date, "2024-07-10", busdaycal=US) == 4
    assert vok16w.is_busday(date, busdaycal=US) is np.True_


def test_nat_gives_what_numpy_gives():
    dates = pd.Series(pd.to_datetime(["2024-07-01", None]))
    assert_array_equal(vok16w.is_busday(dates).to_numpy(), [True, False])
    got = vok16w.busday_offset(dates, 1, roll="nat")
    assert got.isna().tolist() == [False, True]
    for nat in (pd.NaT, np.datetime64("NaT")):
        assert vok16w.is_busday(nat) is np.False_
        with pytest.raises(ValueError):
            vok16w.busday_count(nat, "2024-07-01")


def test_decompose_dates_keeps_a_series_index():
    dates = pd.Series(pd.to_datetime(["2024-02-29 13:00", "1996-02-12"]), index=["a", "b"])
    parts = vok16w.decompose_dates(dates)
    assert list(parts.year.index) == ["a", "b"] and list(parts.day) == [29, 12]


@pytest.mark.parametrize("call, words", [
    (lambda: vok16w.is_busday(pd.Series(["2024-07-01"])), "holds no dates"),
    (lambda: vok16w.is_busday(pd.Series([1, 2])), "holds no dates"),
    (lambda: vok16w.is_busday(pd.DataFrame({"a": [1]})), "no column of dates"),
    (lambda: vok16w.is_busday(np.array([datetime.date(2024, 7, 1), "2024-07-02"], object)),
     "a mix of dates and strings"),
    (lambda: vok16w.is_busday([datetime.date(2024, 7, 1), 5]), "a mix of dates and numbers"),
    (lambda: vok16w.is_busday([datetime.date(2024, 7, 1), 1.5]), "float is no date"),
    (lambda: vok16w.busday_count(pd.Timestamp("2024-07-01", tz="UTC"),
                                 pd.Timestamp("2024-07-09")), "time zone"),
    (lambda: vok16w.busday_count(pd.Series(pd.to_datetime(["2024-07-01"])).dt.tz_localize("UTC"),
                                 np.array(["2024-07-09T10"], "M8[s]")), "time zone"),
    (lambda: vok16w.is_busday([datetime.datetime(2024, 7, 1, tzinfo=datetime.timezone.utc),
                               datetime.datetime(2024, 7, 1)]), "time zone"),
], ids=["strings", "numbers", "a frame", "mixed objects", "a date and a number", "a float",
        "aware and naive scalars", "aware and naive columns", "aware and naive in a list"])
def test_what_is_no_date_is_a_type_error_that_says_why(call, words):
    with pytest.raises(TypeError, match=words):
        call()


def test_a_list_of_tz_aware_times_counts_their_own_days():
    tokyo = datetime.timezone(datetime.timedelta(hours=9))
    times = [datetime.datetime(2024, 7, 6, 1, 0, tzinfo=tokyo)]  # Friday 16:00 in UTC
    assert_array_equal(vok16w.is_busday(times), [False])


@pytest.mark.parametrize("holidays", [
    pd.DatetimeIndex(["2024-07-04", "2024-07-05"]),
    pd.Series(pd.to_datetime(["2024-07-04 10:00", "2024-07-05 23:59"])),
    np.array(["2024-07-04T10", "2024-07-05T23"], "M8[h]"),
    ["2024-07-04T10", "2024-07-05T23:59"],
], ids=["DatetimeIndex", "Series of times", "hours", "ISO times"])
def test_holidays_of_any_unit_are_their_days(holidays):
    """pandas' holiday calendars give a DatetimeIndex: numpy refuses it, we take its days."""
    want = np.busday_count("2024-07-01", "2024-07-08", holidays=["2024-07-04", "2024-07-05"])
    assert vok16w.busday_count("2024-07-01", "2024-07-08", holidays=holidays) == want == 3
    assert_array_equal(vok16w.Calendar(holidays=holidays).holidays,
                       np.array(["2024-07-04", "2024-07-05"], "M8[D]"))
