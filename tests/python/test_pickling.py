"""Calendars, holiday rules and date columns travel to other processes whole: pickled,
copied, compared and hashed by what they hold (a calendar by its definition)."""

import copy
import pickle

import numpy as np
import pytest
from numpy.testing import assert_array_equal

import vok16w

Rule = vok16w.HolidayRule


CALENDARS = {
    "default": lambda: vok16w.Calendar(),
    "us federal": vok16w.Calendar.us_federal,
    "target": vok16w.Calendar.target,
    "mask, listed days and rules": lambda: vok16w.Calendar(
        "1111110", ["2024-07-05", "NaT", "2024-07-05", "1776-07-04"],
        [Rule.fixed("Mid-year", 7, 1, "next_workday", 1990, 2030), Rule.easter("Whit Monday", 50)]),
    "every one the module carries": None,
    "edited": lambda: vok16w.Calendar.target().with_holidays(["2024-07-04"]),
    "another reach policy": lambda: vok16w.calendar(vok16w.calendar_names()[0])
    .with_past_reach("weekends"),
}
REGISTERED = [lambda code=code: vok16w.calendar(code) for code in vok16w.calendar_names()]


def round_trips(value):
    yield from (pickle.loads(pickle.dumps(value, protocol)) for protocol in range(2, 6))
    yield copy.copy(value)
    yield copy.deepcopy(value)


@pytest.mark.parametrize("make", CALENDARS.values(), ids=CALENDARS.keys())
def test_a_calendar_comes_back_equal_and_counting_the_same(make):
    for calendar in [make()] if make else [m() for m in REGISTERED]:
        comes_back_the_same(calendar)


def comes_back_the_same(calendar):
    days = np.arange("1700-01-01", "2200-01-01", 13, dtype="M8[D]")
    for back in round_trips(calendar):
        assert back == calendar and hash(back) == hash(calendar)
        assert_array_equal(back.weekmask, calendar.weekmask)
        assert_array_equal(back.holidays, calendar.holidays)
        assert back.holiday_names == calendar.holiday_names
        assert_array_equal(vok16w.busday_count(days[:-1], days[1:], busdaycal=back),
                           vok16w.busday_count(days[:-1], days[1:], busdaycal=calendar))


def test_a_calendar_pickles_by_its_definition_not_its_expanded_days():
    # 105,984 days from year 1 to 9999: as int32 alone they would take 400 kB.
    assert len(pickle.dumps(vok16w.Calendar.us_federal())) < 8000
    again = pickle.loads(pickle.dumps(vok16w.Calendar.us_federal()))
    assert len(pickle.dumps(again)) < 8000  # and so does the one that came back


INDEPENDENCE = [Rule.fixed("Independence Day", 7, 4)]


@pytest.mark.parametrize("a, b, equal", [
    (lambda: vok16w.Calendar(rules=INDEPENDENCE), lambda: vok16w.Calendar(rules=INDEPENDENCE),
     True),
    (lambda: vok16w.calendar(vok16w.calendar_names()[0]),
     lambda: vok16w.calendar(vok16w.calendar_names()[0]), True),
    (lambda: vok16w.Calendar(), lambda: vok16w.Calendar("1111110"), False),
    (lambda: vok16w.Calendar(), lambda: vok16w.Calendar(holidays=["2024-07-04"]), False),
    (lambda: vok16w.Calendar(rules=INDEPENDENCE),
     lambda: vok16w.Calendar(rules=[Rule.fixed("Fourth of July", 7, 4)]), False),
    (lambda: vok16w.Calendar(holidays=["2024-07-04"]),
     lambda: vok16w.Calendar(rules=[Rule.fixed("X", 7, 4, first_year=2024, last_year=2024)]),
     False),
    (lambda: vok16w.calendar(vok16w.calendar_names()[0]),
     lambda: vok16w.calendar(vok16w.calendar_names()[0]).with_past_reach("weekends"), False),
], ids=["same rules", "one registered", "mask", "a listed day", "a name", "named or not",
        "reach policy"])
def test_calendars_are_equal_when_all_their_parts_are(a, b, equal):
    assert (a() == b()) is equal and (a() != b()) is not equal
    if equal:
        assert hash(a()) == hash(b())


def test_a_calendar_is_not_equal_to_what_it_is_not():
    assert vok16w.Calendar() != "1111100" and vok16w.Calendar() != np.busdaycalendar()


RULES = [
    Rule.fixed("Christmas Day", 12, 25, "nearest_workday", 1870, 2100),
    Rule.nth_weekday("Thanksgiving", 11, "Thu", 4, first_year=1942),
    Rule.nth_weekday("Memorial Day", 5, 1, -1),
    Rule.easter("Good Friday", -2, last_year=2500),
]


@pytest.mark.parametrize("rule", RULES, ids=repr)
def test_a_rule_comes_back_equal(rule):
    for back in round_trips(rule):
        assert back == rule and hash(back) == hash(rule) and repr(back) == repr(rule)
    assert [r for r in RULES if r == rule] == [rule]


def test_date_columns_pickle_as_the_importable_type():
    parts = vok16w.decompose_dates(np.array(["2024-02-29", "1996-02-12"], "M8[D]"))
    back = pickle.loads(pickle.dumps(parts))
    assert type(back) is vok16w.DateColumns
    for name in vok16w.DateColumns._fields:
        assert_array_equal(getattr(back, name), getattr(parts, name))
