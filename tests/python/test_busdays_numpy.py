"""busday_count, busday_offset and is_busday against numpy's own, on the same random data."""

import datetime

import numpy as np
import pytest
from numpy.testing import assert_array_equal

import vok16w
from conftest import FIRST_DAY, LAST_DAY

ROLLS = ["raise", "nat", "forward", "following", "backward", "preceding",
         "modifiedfollowing", "modifiedpreceding"]
DAY_NAMES = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]


def random_weekmask(rng):
    """A mask that is not empty, in one of the three forms numpy takes."""
    while True:
        bits = rng.integers(0, 2, 7)
        if bits.any():
            break
    form = rng.integers(0, 3)
    if form == 0:
        return "".join(map(str, bits))
    if form == 1:
        return " ".join(name for name, b in zip(DAY_NAMES, bits) if b)
    return [int(b) for b in bits]


def random_window(rng, years=40, margin=0):
    """A span of `years` years somewhere in 1..9999, at least `margin` days from both ends,
    as days since 1970. Drawn inside those bounds, it is never empty."""
    span = years * 366
    first, last = FIRST_DAY + margin, LAST_DAY - margin - span
    assert first < last, "no room for the window"
    lo = int(rng.integers(first, last))
    return lo, lo + span


def random_holidays(rng, lo, hi):
    """Unsorted holidays in [lo, hi), with duplicates, weekend days and a NaT among them."""
    days = rng.integers(lo, hi, int(rng.integers(0, 400))).astype("M8[D]")
    extra = np.array(["NaT"], "M8[D]")
    holidays = np.concatenate([days, days[: len(days) // 4], extra])
    rng.shuffle(holidays)
    return holidays


def random_dates(rng, lo, hi, n, nat=False):
    """n dates, most in [lo, hi) where the holidays are, some anywhere in the range."""
    near = rng.integers(lo, hi, n)
    anywhere = rng.integers(FIRST_DAY, LAST_DAY + 1, n)
    days = np.where(rng.random(n) < 0.8, near, anywhere).astype("M8[D]")
    if nat:
        days[rng.random(n) < 0.01] = np.datetime64("NaT")
    return days


def calendars(weekmask, holidays):
    """The same calendar the three ways our routines take one, as keyword arguments."""
    return [
        dict(weekmask=weekmask, holidays=holidays),
        dict(busdaycal=vok16w.Calendar(weekmask, holidays)),
        dict(busdaycal=np.busdaycalendar(weekmask, holidays)),
    ]


def same_days(actual, expected):
    """datetime64 arrays equal element for element, NaT matching NaT."""
    assert actual.dtype == expected.dtype
    assert_array_equal(actual.view("i8"), expected.view("i8"))


def test_count_matches_numpy(rng, tally):
    for _ in range(40):
        lo, hi = random_window(rng)
        weekmask, holidays = random_weekmask(rng), random_holidays(rng, lo, hi)
        begins = random_dates(rng, lo, hi, 25_000)
        # Spans of every length, from none to the whole range, forward and backward.
        ends = np.where(rng.random(25_000) < 0.5,
                        begins + rng.integers(-400, 400, 25_000),
                        random_dates(rng, lo, hi, 25_000))
        ends = np.clip(ends, np.datetime64(FIRST_DAY, "D"), np.datetime64(LAST_DAY, "D"))
        expected = np.busday_count(begins, ends, weekmask=weekmask, holidays=holidays)
        for calendar in calendars(weekmask, holidays):
            actual = vok16w.busday_count(begins, ends, **calendar)
            assert actual.dtype == expected.dtype
            assert_array_equal(actual, expected)
            tally("busday_count against numpy", len(begins))


@pytest.mark.parametrize("roll", ROLLS)
def test_offset_matches_numpy_under_every_roll(rng, tally, roll):
    for _ in range(10):
        # Far enough from both ends of the range for the largest offset under a mask of one
        # day a week.
        lo, hi = random_window(rng, margin=40_000)
        weekmask, holidays = random_weekmask(rng), random_holidays(rng, lo, hi)
        dates = random_dates(rng, lo, hi, 20_000, nat=roll != "raise")
        dates = np.clip(dates, np.datetime64(FIRST_DAY + 40_000, "D"),
                        np.datetime64(LAST_DAY - 40_000, "D"))
        if roll == "raise":  # numpy raises on the first day that is none
            dates = dates[np.is_busday(dates, weekmask=weekmask, holidays=holidays)]
        offsets = rng.integers(-3000, 3000, len(dates))
        offsets[rng.random(len(dates)) < 0.2] = 0
        expected = np.busday_offset(dates, offsets, roll=roll, weekmask=weekmask,
                                    holidays=holidays)
        for calendar in calendars(weekmask, holidays):
            same_days(vok16w.busday_offset(dates, offsets, roll=roll, **calendar), expected)
            tally("busday_offset against numpy", len(dates))


def test_is_busday_matches_numpy(rng, tally):
    for _ in range(20):
        lo, hi = random_window(rng)
        weekmask, holidays = random_weekmask(rng), random_holidays(rng, lo, hi)
        dates = random_dates(rng, lo, hi, 50_000, nat=True)
        expected = np.is_busday(dates, weekmask=weekmask, holidays=holidays)
        for calendar in calendars(weekmask, holidays):
            actual = vok16w.is_busday(dates, **calendar)
            assert actual.dtype == expected.dtype
            assert_array_equal(actual, expected)
            tally("is_busday against numpy", len(dates))


def test_every_day_of_the_range_against_numpy(tally):
    """Each weekday pattern of a mask once over every day from year 1 to 9999."""
    days = np.arange(FIRST_DAY, LAST_DAY + 1).astype("M8[D]")
    holidays = days[::97]
    for weekmask in ["1111100", "0000001", "1010101", "0111111"]:
        assert_array_equal(vok16w.is_busday(days, weekmask=weekmask, holidays=holidays),
                           np.is_busday(days, weekmask=weekmask, holidays=holidays))
        first = np.datetime64(FIRST_DAY, "D")
        assert_array_equal(vok16w.busday_count(first, days, weekmask=weekmask),
                           np.busday_count(first, days, weekmask=weekmask))
        tally("is_busday against numpy", len(days))
        tally("busday_count against numpy", len(days))


SCALARS = [
    ("2024-07-04", "2024-07-08"),
    (datetime.date(2024, 7, 6), datetime.date(2023, 12, 25)),
    (np.datetime64("2024-07-05"), np.datetime64("2024-07-05")),
    (np.array("1801-01-01", "M8[D]"), np.array("2099-12-31", "M8[D]")),
    (np.datetime64("2024-07", "M"), np.datetime64("2025", "Y")),
    (np.datetime64("2024-07-04", "W"), "2024-08-01"),
]


@pytest.mark.parametrize("a, b", SCALARS)
def test_scalars_come_back_as_numpy_scalars(a, b):
    us = vok16w.Calendar.us_federal()
    holidays = us.holidays
    pairs = [
        (vok16w.busday_count(a, b, busdaycal=us), np.busday_count(a, b, holidays=holidays)),
        (vok16w.is_busday(a, busdaycal=us), np.is_busday(a, holidays=holidays)),
        (vok16w.busday_offset(a, 3, roll="forward", busdaycal=us),
         np.busday_offset(a, 3, roll="forward", holidays=holidays)),
    ]
    for actual, expected in pairs:
        assert type(actual) is type(expected)
        assert actual == expected


@pytest.mark.parametrize("shape_a, shape_b", [
    ((3, 1), (4,)),
    ((), (5,)),
    ((5,), ()),
    ((2, 1, 3), (1, 4, 1)),
    ((0,), (1,)),
    ((1,), (0, 1)),
])
def test_broadcasting_as_numpy(rng, shape_a, shape_b):
    a = rng.integers(0, 20_000, shape_a).astype("M8[D]")
    b = rng.integers(0, 20_000, shape_b).astype("M8[D]")
    n = rng.integers(-50, 50, shape_b)
    expected = np.busday_count(a, b)
    actual = vok16w.busday_count(a, b)
    assert np.shape(actual) == np.shape(expected)
    assert_array_equal(actual, expected)
    same_days(np.asarray(vok16w.busday_offset(a, n, roll="following")),
              np.asarray(np.busday_offset(a, n, roll="following")))
    # A list and a non-contiguous view broadcast like the arrays they stand for.
    flipped = np.asarray(b)[..., ::-1] if np.ndim(b) else b
    assert_array_equal(vok16w.busday_count(a, flipped), np.busday_count(a, flipped))
    assert_array_equal(vok16w.busday_count(np.asarray(a).tolist(), b),
                       np.busday_count(np.asarray(a).tolist(), b))


def out_arrays():
    """(routine, arguments, out factory): out arrays of the result's dtype and of others."""
    dates = np.array(["2024-07-03", "2024-07-04", "2024-07-06"], "M8[D]")
    ends = np.array(["2024-07-31", "2023-01-01", "2024-07-06"], "M8[D]")
    return [
        ("busday_count", (dates, ends), lambda: np.zeros(3, np.int64)),
        ("busday_count", (dates, ends), lambda: np.zeros(3, np.float64)),
        ("busday_count", (dates, ends), lambda: np.zeros(6, np.int64)[::2]),
        ("busday_count", (dates[0], ends[0]), lambda: np.zeros((2, 3), np.int64)),
        ("busday_offset", (dates, [1, -1, 0], "forward"), lambda: np.zeros(3, "M8[D]")),
        ("busday_offset", (dates, [1, -1, 0], "forward"), lambda: np.zeros(3, "M8[s]")),
        ("busday_offset", (dates, 2, "backward"), lambda: np.zeros((4, 3), "M8[D]")),
        ("is_busday", (dates,), lambda: np.zeros(3, bool)),
        ("is_busday", (dates,), lambda: np.zeros(3, np.int8)),
        ("is_busday", (dates[1],), lambda: np.zeros((), bool)),
    ]


@pytest.mark.parametrize("routine, args, make_out", out_arrays())
def test_out_is_filled_and_returned_as_numpy_does(routine, args, make_out):
    ours, theirs = make_out(), make_out()
    us = vok16w.Calendar.us_federal()
    returned = getattr(vok16w, routine)(*args, busdaycal=us, out=ours)
    expected = getattr(np, routine)(*args, holidays=us.holidays, out=theirs)
    assert returned is ours and expected is theirs
    assert ours.dtype == theirs.dtype
    assert_array_equal(ours.view("i8") if ours.dtype.kind == "M" else ours,
                       theirs.view("i8") if theirs.dtype.kind == "M" else theirs)


@pytest.mark.parametrize("call", [
    lambda m: m.busday_offset("9999-12-30", 5),
    lambda m: m.busday_offset("0001-01-02", -5, roll="backward"),
    lambda m: m.busday_count("2024-01-01", np.datetime64("10000-01-01")),
    lambda m: m.is_busday(np.datetime64(-800_000, "D")),
    lambda m: m.busday_offset("2024-01-01", 2**40),
])
def test_beyond_year_9999_is_an_overflow_not_a_guess(call):
    """numpy answers with dates of its own far beyond the years its calendar holds; the
    toolbox's calendars stop at 1 and 9999 and say so."""
    call(np)
    with pytest.raises(OverflowError):
        call(vok16w)


def test_default_weekmask_spelled_out_is_refused_beside_a_calendar_as_numpy_does():
    us = vok16w.Calendar.us_federal()
    assert vok16w.busday_count("2024-07-01", "2024-07-08", busdaycal=us) == 4
    with pytest.raises(ValueError):
        vok16w.busday_count("2024-07-01", "2024-07-08", weekmask="1111100", busdaycal=us)
    with pytest.raises(ValueError):
        np.busday_count("2024-07-01", "2024-07-08", weekmask="1111100",
                        busdaycal=np.busdaycalendar())


@pytest.mark.parametrize("shift", [1, -1, 3000])
def test_out_overlapping_its_input_is_read_before_it_is_written(rng, shift):
    """Dates and out in one buffer, out a few elements on: each result comes from the date
    as it was. (numpy's own reads dates its earlier results have overwritten.)"""
    buffer = rng.integers(0, 40_000, 10_000).astype("M8[D]")
    dates, out = (buffer[:-shift], buffer[shift:]) if shift > 0 else \
        (buffer[-shift:], buffer[:shift])
    expected = np.busday_offset(dates.copy(), 1, roll="forward")
    assert vok16w.busday_offset(dates, 1, roll="forward", out=out) is out
    same_days(out, expected)


def test_the_spreadsheet_forms_match_numpys_count_and_offset(rng, tally):
    """networkdays counts both ends: numpy's count over [lo, hi + 1), signed; workday is
    numpy's offset from a start rolled back for a step forward and on for a step back."""
    for _ in range(10):
        lo, hi = random_window(rng, margin=40_000)
        weekmask, holidays = random_weekmask(rng), random_holidays(rng, lo, hi)
        a = random_dates(rng, lo, hi, 20_000).clip(np.datetime64(FIRST_DAY + 40_000, "D"),
                                                   np.datetime64(LAST_DAY - 40_000, "D"))
        b = a + rng.integers(-400, 400, len(a))
        low, high = np.minimum(a, b), np.maximum(a, b)
        span = np.busday_count(low, high + 1, weekmask=weekmask, holidays=holidays)
        k = rng.integers(-300, 300, len(a))
        steps = np.where(k > 0,
                         np.busday_offset(a, k, roll="backward", weekmask=weekmask,
                                          holidays=holidays),
                         np.busday_offset(a, k, roll="forward", weekmask=weekmask,
                                          holidays=holidays))
        steps = np.where(k == 0, a, steps)
        for calendar in calendars(weekmask, holidays):
            assert_array_equal(vok16w.networkdays(a, b, **calendar), np.where(a <= b, span, -span))
            same_days(vok16w.workday(a, k, **calendar), steps)
        tally("networkdays and workday against numpy", 2 * len(a))
