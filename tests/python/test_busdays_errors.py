"""Each bad input raises what numpy raises for it."""

import datetime

import numpy as np
import pytest

import vok16w

def read_only(array):
    array.flags.writeable = False
    return array


D = "2024-07-01"
E = "2024-08-01"

BAD = {
    "weekmask of no day": lambda m: m.busday_count(D, E, weekmask="0000000"),
    "weekmask of no day as a list": lambda m: m.is_busday(D, weekmask=[0] * 7),
    "weekmask of six digits": lambda m: m.busday_count(D, E, weekmask="111110"),
    "weekmask of eight digits": lambda m: m.busday_count(D, E, weekmask="11111000"),
    "weekmask with a day misspelt": lambda m: m.busday_count(D, E, weekmask="Mon Tues"),
    "weekmask in lower case": lambda m: m.busday_count(D, E, weekmask="mon tue"),
    "weekmask of two values": lambda m: m.busday_count(D, E, weekmask=[1, 1]),
    "weekmask with a 2": lambda m: m.busday_count(D, E, weekmask=[1, 1, 1, 1, 1, 0, 2]),
    "weekmask of floats": lambda m: m.busday_count(D, E, weekmask=[1.0] * 7),
    "weekmask that is a number": lambda m: m.busday_count(D, E, weekmask=5),
    "weekmask of two rows": lambda m: m.busday_count(D, E, weekmask=np.ones((7, 1), int)),
    "holidays in two dimensions": lambda m: m.busday_count(D, E, holidays=[[D]]),
    "holidays as one string": lambda m: m.busday_count(D, E, holidays=D),
    "holidays that are numbers": lambda m: m.busday_count(D, E, holidays=np.arange(3)),
    "busdaycal of another type": lambda m: m.busday_count(D, E, busdaycal="us"),
    "busdaycal beside a weekmask": lambda m: m.busday_offset(
        D, 1, weekmask="1111110", busdaycal=np.busdaycalendar()),
    "busdaycal beside holidays": lambda m: m.is_busday(
        D, holidays=[E], busdaycal=np.busdaycalendar()),
    "out that is a list": lambda m: m.busday_count(D, E, out=[0]),
    "out of a narrower integer": lambda m: m.busday_count(D, E, out=np.zeros(1, np.int16)),
    "out of dates for a count": lambda m: m.busday_count(D, E, out=np.zeros(1, "M8[D]")),
    "out of numbers for dates": lambda m: m.busday_offset(D, 1, out=np.zeros(1, np.int64)),
    "out of a bool for dates": lambda m: m.busday_offset(D, 1, out=np.zeros(1, bool)),
    "out too small": lambda m: m.busday_count([D] * 3, E, out=np.zeros(1, np.int64)),
    "out of another shape": lambda m: m.busday_count([D] * 3, E, out=np.zeros(2, np.int64)),
    "out read-only": lambda m: m.is_busday(D, out=read_only(np.zeros(1, bool))),
    "dates of different lengths": lambda m: m.busday_count([D] * 3, [E] * 2),
    "a date as an integer": lambda m: m.busday_count(1, 2),
    "dates as integers": lambda m: m.busday_count(np.arange(3), np.arange(3)),
    "a date that is no date": lambda m: m.busday_count("2024-13-01", E),
    "a count from NaT": lambda m: m.busday_count("NaT", E),
    "a count to NaT among dates": lambda m: m.busday_count([D, D], [E, "NaT"]),
    "an offset from NaT under raise": lambda m: m.busday_offset(None, 1),
    "an offset from a Saturday under raise": lambda m: m.busday_offset("2024-07-06", 1),
    "an offset from a holiday under raise": lambda m: m.busday_offset(
        "2024-07-04", 1, holidays=["2024-07-04"]),
    # A roll neither has: nearest, numpy lacks, is one of the toolbox's schedule rolls.
    "a roll numpy lacks": lambda m: m.busday_offset(D, 1, roll="closest"),
    "a roll in capitals": lambda m: m.busday_offset(D, 1, roll="Forward"),
    "a roll that is None": lambda m: m.busday_offset(D, 1, roll=None),
    "a roll that is a number": lambda m: m.busday_offset(D, 1, roll=1),
    "offsets as a float array": lambda m: m.busday_offset(D, np.array([1.5])),
    "offsets as unsigned 64 bits": lambda m: m.busday_offset(D, np.array([1], np.uint64)),
    "offsets as a word": lambda m: m.busday_offset(D, "x"),
    "offsets that are None": lambda m: m.busday_offset(D, None),
    "offsets of another length": lambda m: m.busday_offset([D] * 3, [1, 2]),
    "a calendar of no weekday": lambda m: (m.busdaycalendar if m is np else m.Calendar)(
        weekmask="0000000"),
}


@pytest.mark.parametrize("call", BAD.values(), ids=BAD.keys())
def test_raises_what_numpy_raises(call, tally):
    with pytest.raises(Exception) as theirs:
        call(np)
    with pytest.raises(Exception) as ours:
        call(vok16w)
    assert type(ours.value) is type(theirs.value), (ours.value, theirs.value)
    tally("bad inputs against numpy", 1)


def test_messages_name_the_routine_and_the_element():
    with pytest.raises(ValueError, match=r"busday_count, element 1: .*"):
        vok16w.busday_count(["2024-07-01", "NaT"], "2024-08-01")
    with pytest.raises(ValueError, match=r"busday_offset, element 2: "):
        vok16w.busday_offset(["2024-07-01", "2024-07-02", "2024-07-06"], 1)


@pytest.mark.parametrize("call", [
    lambda m: m.busday_count("2024-07-01", "2024-07-08",
                             holidays=["10000-01-01", "2024-07-04", "-0001-01-01"]),
    lambda m: m.busday_count(["2024-07-01"], ["2024-07-08"], out=np.zeros((), np.int64)),
    lambda m: m.is_busday(["2024-07-04"], holidays=["2024-07-04"], out=np.ones((), bool)),
], ids=["a holiday beyond the years", "one count into a 0-d out", "one flag into a 0-d out"])
def test_what_numpy_accepts_is_accepted(call):
    assert np.array_equal(call(vok16w), call(np))


@pytest.mark.parametrize("call", [
    lambda m: m.busday_offset("2024-07-01", 1, roll="\udc80"),
    lambda m: m.is_busday("2024-07-01", weekmask="Mon\udc80"),
], ids=["roll", "weekmask"])
def test_a_lone_surrogate_is_numpys_unicode_error(call):
    with pytest.raises(UnicodeEncodeError):
        call(np)
    with pytest.raises(UnicodeEncodeError):
        call(vok16w)


def test_holidays_between_takes_what_the_routines_take():
    us = vok16w.Calendar.us_federal()
    want = us.holidays_between(81635, 81642)  # StandardDate numbers of 1 and 8 July 2024
    assert [name for _, name in want] == ["Independence Day"]
    for begin, end in [("2024-07-01", "2024-07-08"),
                       (datetime.datetime(2024, 7, 1, 9), np.datetime64("2024-07-08T00:00")),
                       (np.datetime64("2024-07-01"), datetime.date(2024, 7, 8))]:
        assert us.holidays_between(begin, end) == want
    with pytest.raises(TypeError, match="begin"):
        us.holidays_between(1.5, 81642)
