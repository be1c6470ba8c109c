"""vok16w.Calendar: the ready calendars against pandas, rules against pandas' own rules, and
lists of holidays normalised as numpy normalises them."""

import datetime

import numpy as np
import pandas as pd
import pytest
from numpy.testing import assert_array_equal
from pandas.tseries.holiday import (MO, TH, EasterMonday, GoodFriday, Holiday,
                                    USFederalHolidayCalendar, nearest_workday, previous_friday,
                                    sunday_to_monday, weekend_to_monday)
from pandas.tseries.offsets import CustomBusinessDay, DateOffset

import vok16w
from test_busdays_numpy import random_holidays, random_weekmask

FIRST, LAST = "1970-01-01", "2099-12-31"
R = vok16w.HolidayRule


def between(holidays, first=FIRST, last=LAST):
    holidays = np.asarray(holidays, "M8[D]")
    return holidays[(holidays >= np.datetime64(first)) & (holidays <= np.datetime64(last))]


def test_us_federal_is_pandas_holiday_for_holiday_and_name_for_name(tally):
    theirs = USFederalHolidayCalendar().holidays(FIRST, LAST, return_name=True)
    us = vok16w.Calendar.us_federal()
    ours = us.holidays_between(datetime.date(1970, 1, 1), datetime.date(2100, 1, 1))
    assert [d for d, _ in ours] == [t.date() for t in theirs.index]
    # pandas spells one name with a typographic apostrophe
    assert [n.replace("\u2019", "'") for _, n in ours] == \
        [n.replace("\u2019", "'") for n in theirs.values]
    tally("US federal holidays against pandas", len(theirs))


def test_us_federal_day_for_day_against_pandas(tally):
    days = np.arange(np.datetime64(FIRST), np.datetime64(LAST) + 1)
    holidays = USFederalHolidayCalendar().holidays(FIRST, LAST).values.astype("M8[D]")
    us = vok16w.Calendar.us_federal()
    assert_array_equal(vok16w.is_busday(days, busdaycal=us),
                       np.is_busday(days, holidays=holidays))
    tally("US federal days against pandas", len(days))


def test_custom_business_day_offsets_as_pandas(rng, tally):
    """pandas steps n business days with CustomBusinessDay, rolling a start that is no
    business day backward for n > 0 and forward otherwise."""
    bday = CustomBusinessDay(calendar=USFederalHolidayCalendar())
    us = vok16w.Calendar.us_federal()
    starts = rng.integers(np.datetime64("1971-01-01").astype(int),
                          np.datetime64("2098-01-01").astype(int), 3000).astype("M8[D]")
    steps = rng.integers(-40, 40, len(starts))
    theirs = np.array([(pd.Timestamp(d) + n * bday).to_datetime64()
                       for d, n in zip(starts, steps)], "M8[D]")
    for roll, chosen in [("backward", steps > 0), ("forward", steps <= 0)]:
        ours = vok16w.busday_offset(starts[chosen], steps[chosen], roll=roll, busdaycal=us)
        assert_array_equal(ours, theirs[chosen])
    tally("CustomBusinessDay offsets against pandas", len(starts))


# pandas' own next_workday and previous_workday move every day, weekdays too; what moves
# only a weekend day, as the toolbox's observances do, pandas calls these.
OBSERVED = [
    ("nearest_workday", nearest_workday),
    ("sunday_to_monday", sunday_to_monday),
    ("next_workday", weekend_to_monday),
    ("previous_workday", previous_friday),
]


@pytest.mark.parametrize("name, observance", OBSERVED)
def test_fixed_rules_observed_as_pandas_observes_them(name, observance):
    ours = vok16w.Calendar(rules=[R.fixed("a", 7, 4, name), R.fixed("b", 12, 31, name),
                                  R.fixed("c", 1, 1, name, 1990, 2030)])
    theirs = np.concatenate([
        Holiday("a", month=7, day=4, observance=observance).dates(FIRST, LAST),
        Holiday("b", month=12, day=31, observance=observance).dates(FIRST, LAST),
        Holiday("c", month=1, day=1, observance=observance,
                start_date="1990-01-01", end_date="2030-12-31").dates(FIRST, LAST),
    ]).astype("M8[D]")
    # Observed days may leave the years asked for; a weekend day is no holiday to keep.
    theirs = np.unique(theirs[np.is_busday(theirs)])
    assert_array_equal(between(ours.holidays), between(theirs))


def test_weekday_and_easter_rules_as_pandas():
    ours = vok16w.Calendar(rules=[
        R.nth_weekday("Thanksgiving", 11, "Thu", 4),
        R.nth_weekday("Memorial", 5, "Monday", -1),
        R.nth_weekday("Labor", 9, 1, 1, 1980, 2050),
        R.easter("Good Friday", -2),
        R.easter("Easter Monday", 1),
    ])
    theirs = np.concatenate([
        Holiday("t", month=11, day=1, offset=DateOffset(weekday=TH(4))).dates(FIRST, LAST),
        Holiday("m", month=5, day=31, offset=DateOffset(weekday=MO(-1))).dates(FIRST, LAST),
        Holiday("l", month=9, day=1, offset=DateOffset(weekday=MO(1)),
                start_date="1980-01-01", end_date="2050-12-31").dates(FIRST, LAST),
        GoodFriday.dates(FIRST, LAST),
        EasterMonday.dates(FIRST, LAST),
    ]).astype("M8[D]")
    assert_array_equal(between(ours.holidays), np.unique(theirs))


def test_rules_read_back_rebuild_the_same_calendar():
    for ready, rules in [(vok16w.Calendar.us_federal(), vok16w.us_federal_rules()),
                         (vok16w.Calendar.target(), vok16w.target_rules())]:
        rebuilt = vok16w.Calendar(rules=rules)
        assert_array_equal(rebuilt.holidays, ready.holidays)
        assert rebuilt.holiday_names == ready.holiday_names
        assert all(repr(r).startswith("HolidayRule.") for r in rules)


@pytest.mark.parametrize("day, closed", [
    ("2024-01-01", True), ("2024-03-29", True), ("2024-04-01", True), ("2024-05-01", True),
    ("2024-12-25", True), ("2024-12-26", True), ("1999-12-31", True), ("2001-12-31", True),
    ("1998-05-01", False),  # Labour Day only from 2000
    ("1999-04-02", False),  # Good Friday only from 2000
    ("2002-12-31", False), ("2024-03-28", False), ("2024-04-02", False),
])
def test_target_closing_days(day, closed):
    assert vok16w.is_busday(day, busdaycal=vok16w.Calendar.target()) == (not closed)


def test_a_list_of_holidays_is_normalised_as_numpy_normalises_it(rng):
    for _ in range(50):
        weekmask = random_weekmask(rng)
        holidays = random_holidays(rng, 0, 40_000)
        ours = vok16w.Calendar(weekmask, holidays)
        theirs = np.busdaycalendar(weekmask, holidays)
        assert_array_equal(ours.weekmask, theirs.weekmask)
        assert_array_equal(ours.holidays, theirs.holidays)
        assert ours.holidays.dtype == theirs.holidays.dtype


@pytest.mark.parametrize("rule", [
    lambda: R.fixed("month 13", 13, 1),
    lambda: R.fixed("month 0", 0, 1),
    lambda: R.fixed("31 April", 4, 31),
    lambda: R.fixed("30 February", 2, 30),
    lambda: R.nth_weekday("n 0", 5, "Mon", 0),
    lambda: R.nth_weekday("n 6", 5, "Mon", 6),
    lambda: R.fixed("years backward", 1, 1, "none", 2000, 1999),
    lambda: R.fixed("year 10000", 1, 1, "none", 1, 10000),
    lambda: R.easter("a year from Easter", 400),
])
def test_a_bad_rule_is_refused_when_the_calendar_is_built(rule):
    with pytest.raises(ValueError, match=r"rules\[1\]"):
        vok16w.Calendar(rules=[R.fixed("fine", 1, 1), rule()])


@pytest.mark.parametrize("make", [
    lambda: R.fixed("x", 1, 1, "sometimes"),
    lambda: R.nth_weekday("x", 1, "Someday", 1),
    lambda: R.nth_weekday("x", 1, 7, 1),
])
def test_a_bad_name_in_a_rule_is_refused_at_once(make):
    with pytest.raises(ValueError):
        make()


def test_a_calendar_goes_wherever_a_busdaycalendar_goes():
    ours = vok16w.Calendar("Mon Tue Wed Thu", ["2024-07-04"])
    theirs = np.busdaycalendar("Mon Tue Wed Thu", ["2024-07-04"])
    dates = np.arange(np.datetime64("2024-06-01"), np.datetime64("2024-08-01"))
    assert_array_equal(vok16w.is_busday(dates, busdaycal=ours),
                       np.is_busday(dates, busdaycal=theirs))
    assert_array_equal(vok16w.is_busday(dates, busdaycal=theirs),
                       np.is_busday(dates, busdaycal=theirs))
