"""Markets from Python: the questions over instants against the session table walked with
numpy, the forms of time the module takes (tz-aware pandas among them), pickling by
definition, a company's business hours from its file, and bad input."""

import datetime
import pickle

import numpy as np
import pandas as pd
import pytest

import vok16w

NS_MIN = 60 * 10**9


@pytest.fixture(scope="module")
def nyse():
    return vok16w.market("XNYS")


def open_intervals(market, start, end):
    s = market.sessions(start, end)
    has_break = ~np.isnat(s["break_start"])
    starts = np.where(has_break, s["open"], s["open"])
    ends = np.where(has_break, s["break_start"], s["close"])
    starts2, ends2 = s["break_end"][has_break], s["close"][has_break]
    a = np.concatenate([starts, starts2]).view("i8")
    b = np.concatenate([ends, ends2]).view("i8")
    order = np.argsort(a)
    return a[order], b[order]


def random_instants(a, b, n, seed):
    rng = np.random.default_rng(seed)
    t = rng.integers(a[5], b[-5], n)
    # A third on a boundary exactly, or a nanosecond either side.
    k = rng.integers(5, len(a) - 5, n // 3)
    edge = np.where(rng.integers(0, 2, n // 3) == 1, a[k], b[k]) + rng.integers(-1, 2, n // 3)
    t[: n // 3] = edge
    return t


def test_questions_agree_with_the_table(nyse):
    a, b = open_intervals(nyse, "2019-01-01", "2026-12-31")
    t = random_instants(a, b, 200_000, 3)
    i = np.searchsorted(a, t, side="right") - 1  # the last interval starting at or before t
    expected_open = (i >= 0) & (t < b[np.maximum(i, 0)])
    got = nyse.is_open(t.view("M8[ns]"))
    np.testing.assert_array_equal(got, expected_open)
    np.testing.assert_array_equal(nyse.next_open(t.view("M8[ns]")).view("i8"), a[i + 1])
    j = np.searchsorted(b, t, side="right")  # the first close after t
    np.testing.assert_array_equal(nyse.next_close(t.view("M8[ns]")).view("i8"), b[j])
    np.testing.assert_array_equal(nyse.previous_open(t.view("M8[ns]")).view("i8"), a[i])
    np.testing.assert_array_equal(nyse.previous_close(t.view("M8[ns]")).view("i8"), b[j - 1])
    # Trading time to a fixed instant: the clipped intervals summed.
    u = t[::500]
    origin = a[20]
    lo, hi = np.minimum(u, origin), np.maximum(u, origin)
    clipped = np.clip(np.minimum(b[None, :], hi[:, None]) - np.maximum(a[None, :], lo[:, None]), 0, None)
    expected = clipped.sum(axis=1) * np.where(u >= origin, -1, 1) / NS_MIN
    np.testing.assert_array_equal(nyse.trading_minutes(u.view("M8[ns]"), np.int64(origin).view("M8[ns]")), expected)


def test_sessions_columns(nyse):
    s = nyse.sessions(datetime.date(2024, 11, 25), "2024-11-29")
    assert set(s) == {"date", "open", "break_start", "break_end", "close", "estimated"}
    assert not s["estimated"].any()
    # Past the years the New York file knows, its days are the rules' estimates.
    assert nyse.sessions("2040-01-02", "2040-01-03")["estimated"].all()
    assert s["date"].dtype == np.dtype("M8[D]") and s["open"].dtype == np.dtype("M8[ns]")
    np.testing.assert_array_equal(s["date"], np.array(["2024-11-25", "2024-11-26", "2024-11-27", "2024-11-29"], "M8[D]"))
    assert np.isnat(s["break_start"]).all() and np.isnat(s["break_end"]).all()
    assert s["close"][-1] == np.datetime64("2024-11-29T18:00")  # 13:00 in New York
    with pytest.raises(ValueError):
        nyse.sessions("1600-01-01", "1600-01-02")


@pytest.mark.parametrize(
    "form",
    [
        lambda t: pd.DatetimeIndex(t, tz="UTC").tz_convert("America/New_York"),
        lambda t: pd.Series(pd.DatetimeIndex(t, tz="UTC").tz_convert("Asia/Tokyo")),
        lambda t: pd.DatetimeIndex(t),  # naive: UTC
        lambda t: t.astype("M8[s]"),  # another unit
        lambda t: list(pd.DatetimeIndex(t, tz="UTC").tz_convert("Europe/Berlin").to_pydatetime()),
    ],
)
def test_forms_of_time(nyse, form):
    t = np.arange(np.datetime64("2024-11-29T14:00"), np.datetime64("2024-11-29T19:00"), np.timedelta64(30, "m")).astype("M8[ns]")
    np.testing.assert_array_equal(nyse.is_open(form(t)), nyse.is_open(t))


def test_scalars_and_shapes(nyse):
    at = pd.Timestamp("2024-11-29 12:59", tz="America/New_York")
    assert nyse.is_open(at) is np.True_ or nyse.is_open(at) == True  # noqa: E712
    assert not nyse.is_open(pd.Timestamp("2024-11-29 13:00", tz="America/New_York"))
    assert nyse.next_close(at) == np.datetime64("2024-11-29T18:00")
    grid = np.full((2, 3), np.datetime64("2024-11-29T15:00", "ns"))
    grid[1, 2] = np.datetime64("NaT")
    out = nyse.is_open(grid)
    assert out.shape == (2, 3) and out[0, 0] and not out[1, 2]
    assert np.isnat(nyse.next_open(np.datetime64("NaT", "ns")))
    assert nyse.trading_minutes(pd.Timestamp("2024-11-29 09:30", tz="America/New_York"),
                                pd.Timestamp("2024-11-29 13:00", tz="America/New_York")) == 210.0


def test_values_pickle_and_compare(nyse):
    again = pickle.loads(pickle.dumps(nyse))
    assert again == nyse and again.code == "XNYS"
    assert again.time_zone == "America/New_York"
    assert isinstance(nyse.calendar, vok16w.Calendar)
    assert "XNYS" in vok16w.market_names()


COMPANY = """code = "ACME"
title = "Acme GmbH, Berlin"
kind = "company"
weekmask = "1111100"
time_zone = "Europe/Berlin"

[[hours]]
open = "09:00"
close = "17:00"

[[holiday]]
name = "Christmas"
date = "12-24"
length = 3
"""


def test_company_hours(tmp_path):
    path = tmp_path / "ACME.toml"
    path.write_text(COMPANY)
    acme = vok16w.load_market(str(path))
    assert acme.kind == "company"
    friday_4pm = pd.Timestamp("2024-12-20 16:00", tz="Europe/Berlin")
    got = acme.add_hours(friday_4pm, [1, 2, 10])
    np.testing.assert_array_equal(
        got, pd.DatetimeIndex(["2024-12-20 17:00", "2024-12-23 10:00", "2024-12-27 10:00"], tz="Europe/Berlin").tz_convert(None).values)
    assert acme.add_minutes(friday_4pm, -30) == pd.Timestamp("2024-12-20 15:30", tz="Europe/Berlin").tz_convert(None).to_datetime64()
    week = acme.trading_minutes(pd.Timestamp("2024-12-16", tz="Europe/Berlin"), pd.Timestamp("2024-12-23", tz="Europe/Berlin"))
    assert week == 5 * 8 * 60
    assert pickle.loads(pickle.dumps(acme)) == acme


def test_bad_input(tmp_path):
    with pytest.raises(ValueError, match="XNYS"):
        vok16w.market("XNYZ")
    with pytest.raises(ValueError, match="without hours"):
        vok16w.market("US")
    path = tmp_path / "ACME.toml"
    path.write_text(COMPANY.replace('close = "17:00"', 'close = "08:00"'))
    with pytest.raises(ValueError, match=r"ACME.toml:9:9: the close 08:00 is not after the open 09:00"):
        vok16w.load_market(str(path))
    path.write_text(COMPANY.replace("Europe/Berlin", "Europe/Atlantis"))
    with pytest.raises(ValueError, match=r"ACME.toml:5:13: .*Europe/Atlantis"):
        vok16w.load_market(str(path))
