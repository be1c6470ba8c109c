"""The toolbox's routines under their own names: dates in each form Python holds them, the
shared fields, texts, and the arguments' ranges."""

import datetime

import numpy as np
import pytest

import vok16w

MONDAY = 71268  # 12 February 1996
MONDAY_DATE = datetime.date(1996, 2, 12)

CASES = [
    ("VOK_DateValid", (3,), 1),
    ("VOK_DateValid", (4,), 0),
    ("VOK_DayOfWkN", (MONDAY,), 1),
    ("VOK_WeekOfYr", (MONDAY,), 7),
    ("VOK_DaysLfYr", (MONDAY,), 323),
    ("VOK_CDateDos", (MONDAY,), 8268),
    ("VOK_DayOfWk", (1, MONDAY), "Monday"),
    ("VOK_DayOfWk", (0, MONDAY), "Mon"),
    ("VOK_MonOfYr", (2, MONDAY), "Feb"),
    ("VOK_FmatDate", (1, MONDAY), "Monday February 12, 1996"),
    ("VOK_FmatDate", (0, MONDAY), "Mon Feb 12, 1996"),
    ("VOK_JulDate", (MONDAY,), "96.043"),
    ("VOK_JulDate", (3,), "      "),
    ("VOK_FindAge", (datetime.date(1960, 7, 10), MONDAY), "35 Years, 7 Months, 2 Days"),
    ("VOK_DosDateC", (8272,), MONDAY + 4),
    ("VOK_Date", (6, 15, 1996), 71392),
    ("Vok_BusDays", (MONDAY, MONDAY + 4), 5),
    ("Vok_NextBDay", (MONDAY + 4, 1), MONDAY + 7),
    ("Vok_WorkDays", (MONDAY, MONDAY + 13, 0, 0), 10),
    ("Vok_FiscalQt", (MONDAY,), 1),
    ("Vok_NumDays", (MONDAY, MONDAY), 1),
    ("VOK_TimeValid", (8640001,), 1),
    ("VOK_IsTimePM", (4320001,), 1),
    ("VOK_Hundreds", (3878957,), 56),
    ("VOK_Time", (10, 12, 43, 25), 3676326),
    ("VOK_Time", (25,), 9000001),
    ("VOK_CTimeDos", (8640000,), 49021),
    ("VOK_DOSTimeC", (33290,), 5858001),
    ("VOK_FindTime", (MONDAY, 8640000, MONDAY + 1, 1), 1),
    ("VOK_Elapsed", (MONDAY, 1, MONDAY, 750301), "2 Hours, 5 Minutes, 3 Seconds"),
    ("VOK_Salute", ("John", "Q", "Smith"), "John Q. Smith"),
    ("VOK_CapsStr", ("gone with the wind", "and of the to too is"), "Gone With the Wind"),
]


@pytest.mark.parametrize("name, args, expected", CASES, ids=[c[0] for c in CASES])
def test_routine_by_its_own_name(name, args, expected):
    assert getattr(vok16w, name)(*args) == expected


def test_parse_gives_the_padded_field():
    first = vok16w.VOK_Parse("Mr. John Quincy Adams", 0)
    assert len(first) == 255 and first.rstrip() == "John Quincy"


DATED = ["VOK_DayOfWkN", "VOK_IsLastDy", "VOK_DayOfYr", "VOK_JulDate", "VOK_CDateDos"]


@pytest.mark.parametrize("name", DATED)
@pytest.mark.parametrize("form, number", [
    (MONDAY_DATE, MONDAY),
    (np.datetime64("1996-02-12"), MONDAY),
    (np.int64(MONDAY), MONDAY),
    (np.datetime64("1996-02", "M"), MONDAY - 11),  # a month is its first day
])
def test_a_date_in_any_form(name, form, number):
    routine = getattr(vok16w, name)
    assert routine(form) == routine(number)


@pytest.mark.parametrize("bad", [
    datetime.datetime(1996, 2, 12, 10),
    np.datetime64("1996-02-12T10"),
    np.datetime64("NaT"),
    2**31,
    1.5,
    "1996-02-12",
    True,
])
def test_what_is_no_date_is_refused(bad):
    with pytest.raises(TypeError):
        vok16w.VOK_DayOfWkN(bad)


@pytest.mark.parametrize("call", [
    lambda: vok16w.VOK_DayOfWk(256, MONDAY),
    lambda: vok16w.VOK_Time(-1),
    lambda: vok16w.VOK_DOSTimeC(65536),
    lambda: vok16w.VOK_Date(6, 15, 40000),
])
def test_arguments_beyond_their_types_are_refused(call):
    with pytest.raises(TypeError):
        call()


def test_the_shared_fields_are_read_fresh():
    vok16w.VOK_DateParm(MONDAY)
    assert (vok16w.DateParmYear, vok16w.DateParmMonLong, vok16w.DateParmJulian,
            vok16w.DateParmQtrText) == (1996, "February ", "96.043", "1st")
    vok16w.VOK_Hours(3878957)
    assert (vok16w.TimeParmDos, vok16w.TimeParmAmPm) == (21966, "AM")
    vok16w.VOK_Hours(0)
    assert (vok16w.TimeParmTime, vok16w.TimeParmDos, vok16w.TimeParmAmPm) == (0, 0, "  ")
    assert "DateParmMonLong" in dir(vok16w)
    with pytest.raises(AttributeError):
        vok16w.DateParmNothing


def test_omitted_arguments_take_today():
    before = vok16w.to_standard_date(datetime.date.today())
    day = vok16w.VOK_DayOfYr()
    after = vok16w.to_standard_date(datetime.date.today())
    assert day in {vok16w.VOK_DayOfYr(before), vok16w.VOK_DayOfYr(after)}
    assert vok16w.Vok_NumDays(before - 9) in {10, 11}


def test_standard_dates_and_datetime_dates_convert_both_ways(rng):
    for n in rng.integers(-657432, 2994627, 2000):
        d = vok16w.to_date(int(n))
        assert vok16w.to_standard_date(d) == n
        assert (d - MONDAY_DATE).days == n - MONDAY
    with pytest.raises(ValueError):
        vok16w.to_date(-657433)


def test_error_save_appends_its_block_in_the_current_folder(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    vok16w.VOK_ErrorSave("ORDERS.DAT", "File Not Found", 2, "from Python")
    lines = (tmp_path / "ERROR.LOG").read_text().splitlines()
    assert len(lines) == 10
    assert lines[3].rstrip() == "  ERRORCODE()  2"
    assert lines[8].rstrip() == "  USER MEMO    from Python"


# A block that cannot be written raises with the reason, and the failure it reported leaves
# the date and time routines answering: a code left set would answer 0 or "" for the run.
@pytest.mark.parametrize("plant", ["folder", "link"])
def test_error_save_that_fails_raises_and_leaves_dates_alone(tmp_path, monkeypatch, plant):
    monkeypatch.chdir(tmp_path)
    if plant == "folder":
        (tmp_path / "ERROR.LOG").mkdir()
    else:
        (tmp_path / "ERROR.LOG").symlink_to(tmp_path / "elsewhere")
    with pytest.raises(OSError) as failure:
        vok16w.VOK_ErrorSave("ORDERS.DAT", "File Not Found", 2, "from Python")
    assert "ERROR.LOG" in str(failure.value)
    assert failure.value.errno != 0
    assert not (tmp_path / "elsewhere").exists()
    assert vok16w.VOK_FmatDate(1, 81638) != ""
    assert vok16w.VOK_DayOfWkN(MONDAY) == 1
    assert vok16w.VOK_IsTimePM(20 * 360000 + 1) == 1
