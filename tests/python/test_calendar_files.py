"""The registry of calendars and calendars read from definition files: the busday routines
over them, their definitions read back, their edits, and bad files refused with their place."""

import datetime

import numpy as np
import pytest

import vok16w

HEAD = 'code = "T"\ntitle = "Test"\nkind = "country"\n'


def test_registry_names_and_lookup():
    names = vok16w.calendar_names()
    assert names == sorted(names)
    assert {"US", "TARGET"} <= set(names)
    us = vok16w.calendar("US")
    assert us.code == "US" and us == vok16w.Calendar.us_federal()
    assert vok16w.calendar("TARGET") == vok16w.Calendar.target()
    with pytest.raises(ValueError, match='no calendar has the code "UX"; the nearest: .*US'):
        vok16w.calendar("UX")


def test_registered_calendar_in_the_busday_routines():
    us = vok16w.calendar("US")
    days = np.arange(np.datetime64("2024-01-01"), np.datetime64("2025-01-01"))
    flags = vok16w.is_busday(days, busdaycal=us)
    assert flags.sum() == 251
    assert vok16w.busday_count("2024-01-01", "2025-01-01", busdaycal=us) == 251
    assert vok16w.busday_offset("2024-07-03", 1, busdaycal=us) == np.datetime64("2024-07-05")
    # The same answers as numpy over the calendar's holidays, far from where it was first asked.
    np_cal = np.busdaycalendar(holidays=us.holidays)
    far = np.arange(np.datetime64("2790-01-01"), np.datetime64("2800-01-01"))
    assert (vok16w.is_busday(far, busdaycal=us) == np.is_busday(far, busdaycal=np_cal)).all()
    assert us.holidays_between(datetime.date(2024, 11, 1), datetime.date(2024, 12, 1)) == [
        (datetime.date(2024, 11, 11), "Veterans Day"),
        (datetime.date(2024, 11, 28), "Thanksgiving Day")]


def test_load_calendar_from_a_file(tmp_path):
    path = tmp_path / "T.toml"
    path.write_text(HEAD + """
weekmask = [
  { days = "1111001", until = 2021-12-31 },
  { days = "1111100", from = 2022-01-01 },
]
[[holiday]]
name = "Christmas Day"
date = "12-25"
observe = "substitute"

[[holiday]]
name = "Boxing Day"
date = "12-26"
observe = "substitute"

[[working_day]]
date = 2021-12-31
reason = "worked"
""")
    cal = vok16w.load_calendar(str(path))
    assert cal.code == "T" and cal.title == "Test"
    assert [d for d, _ in cal.holidays_between(datetime.date(2022, 12, 1),
                                                datetime.date(2023, 1, 1))] == [
        datetime.date(2022, 12, 26), datetime.date(2022, 12, 27)]
    # Sunday 19 December 2021 is a business day of the old week, Friday 31 a worked one.
    assert list(vok16w.is_busday(["2021-12-24", "2021-12-19", "2021-12-31", "2022-01-07"],
                                 busdaycal=cal)) == [False, True, True, True]
    assert vok16w.load_calendar(str(path)) == cal
    assert vok16w.parse_calendar(cal.definition, "T.toml") == cal


def test_bad_file_names_its_place(tmp_path):
    path = tmp_path / "T.toml"
    path.write_text(HEAD + '[[holiday]]\nname = "x"\ndate = "04-31"\n')
    with pytest.raises(ValueError, match=r"T\.toml:6:8: 'date' = \"04-31\" is no day"):
        vok16w.load_calendar(str(path))
    with pytest.raises(ValueError, match="cannot be read"):
        vok16w.load_calendar(str(tmp_path / "missing.toml"))


def test_calendars_are_values():
    us = vok16w.calendar("US")
    more = us.with_holidays(["2024-07-05"])
    assert not vok16w.is_busday("2024-07-05", busdaycal=more)
    assert vok16w.is_busday("2024-07-05", busdaycal=us)
    assert more != us and more.without_holidays(["2024-07-05"]) == us
    assert vok16w.parse_calendar(more.definition) == more
    plain = vok16w.Calendar("1111011", holidays=["2024-07-05"])
    assert vok16w.parse_calendar(plain.definition) == plain


def test_past_reach():
    cal = vok16w.parse_calendar(HEAD + 'since = 2000\nreach = 2025\n[[holiday]]\nname = "x"\n'
                                'date = "03-04"\n', "T.toml")
    assert (cal.since, cal.reach, cal.past_reach) == (2000, 2025, "estimate")
    assert cal.is_estimated(datetime.date(2027, 3, 4))
    assert not cal.is_estimated(datetime.date(2024, 3, 4))
    assert not vok16w.is_busday("2027-03-04", busdaycal=cal)
    with pytest.raises(ValueError, match="outside the years"):
        vok16w.is_busday("2027-03-04", busdaycal=cal.with_past_reach("raise"))
    assert vok16w.is_busday("2027-03-04", busdaycal=cal.with_past_reach("weekends"))
