"""decompose_dates against numpy's own calendar arithmetic, and against the toolbox's
scalar routines."""

import numpy as np
import pytest
from numpy.testing import assert_array_equal

import vok16w
from conftest import FIRST_DAY, LAST_DAY


def numpy_parts(dates):
    years = dates.astype("M8[Y]")
    months = dates.astype("M8[M]")
    return dict(
        year=years.astype(int) + 1970,
        month=months.astype(int) % 12 + 1,
        day=(dates - months).astype(int) + 1,
        weekday=(dates.astype(int) + 4) % 7,  # 1 January 1970 was a Thursday
        day_of_year=(dates - years).astype(int) + 1,
    )


def test_every_day_from_year_1_to_9999_as_numpy_counts_it(tally):
    dates = np.arange(FIRST_DAY, LAST_DAY + 1).astype("M8[D]")
    parts = vok16w.decompose_dates(dates)
    for name, expected in numpy_parts(dates).items():
        assert_array_equal(getattr(parts, name), expected, err_msg=name)
    tally("decompose_dates against numpy", len(dates))


def test_standard_date_numbers_and_the_shape_are_kept(rng):
    numbers = rng.integers(4, 109212, (40, 25))
    parts = vok16w.decompose_dates(numbers)
    assert parts.year.shape == numbers.shape
    for i in rng.integers(0, numbers.size, 200):
        n = int(numbers.flat[i])
        vok16w.VOK_DateParm(n)
        assert (parts.year.flat[i], parts.month.flat[i], parts.day.flat[i],
                parts.weekday.flat[i], parts.day_of_year.flat[i]) == \
            (vok16w.DateParmYear, vok16w.DateParmMonth, vok16w.DateParmDay,
             vok16w.DateParmDayOfWk, vok16w.DateParmDayOfYr)
    as_dates = vok16w.decompose_dates((numbers - 61730).astype("M8[D]"))
    for a, b in zip(parts, as_dates):
        assert_array_equal(a, b)


@pytest.mark.parametrize("dates", [["1996-02-12"], "1996-02-12", [71268]])
def test_lists_and_scalars(dates):
    parts = vok16w.decompose_dates(dates)
    assert (int(parts.year.flat[0]), int(parts.month.flat[0]), int(parts.day.flat[0]),
            int(parts.weekday.flat[0]), int(parts.day_of_year.flat[0])) == (1996, 2, 12, 1, 43)
    assert parts.year.shape == np.shape(dates)


@pytest.mark.parametrize("dates, error", [
    (np.array(["2024-01-01", "NaT"], "M8[D]"), ValueError),
    (np.array([FIRST_DAY - 1]).astype("M8[D]"), OverflowError),
    (np.array([LAST_DAY + 1]).astype("M8[D]"), OverflowError),
    (np.array([2**40]), OverflowError),
    (np.array([2**64 - 1], np.uint64), OverflowError),
    (np.array([2**63], np.uint64), OverflowError),
])
def test_what_has_no_parts_is_refused(dates, error):
    with pytest.raises(error):
        vok16w.decompose_dates(dates)
