"""Joint calendars, the rolls and advancing of schedules against QuantLib's Calendar.adjust
and Calendar.advance (over a calendar with the very same holidays, so that the conventions
alone are compared), and the spreadsheet's INTL forms against a brute-force count."""

import datetime
import pickle

import numpy as np
import pytest

import vok16w

ql = pytest.importorskip("QuantLib")

DAY = np.timedelta64(1, "D")
# Monday-first days off of each spreadsheet weekend code.
WEEKEND_CODES = {
    1: "0000011", 2: "1000001", 3: "1100000", 4: "0110000", 5: "0011000", 6: "0001100",
    7: "0000110", 11: "0000001", 12: "1000000", 13: "0100000", 14: "0010000",
    15: "0001000", 16: "0000100", 17: "0000010",
}

ROLLS = {
    "following": ql.Following,
    "preceding": ql.Preceding,
    "modifiedfollowing": ql.ModifiedFollowing,
    "modifiedpreceding": ql.ModifiedPreceding,
    "nearest": ql.Nearest,
    "halfmonthmodifiedfollowing": ql.HalfMonthModifiedFollowing,
    "unadjusted": ql.Unadjusted,
}
UNITS = {"days": ql.Days, "weeks": ql.Weeks, "months": ql.Months, "years": ql.Years}


def ql_date(d):
    d = d.astype(datetime.date) if isinstance(d, np.datetime64) else d
    return ql.Date(d.day, d.month, d.year)


def from_ql(d):
    return np.datetime64(datetime.date(d.year(), d.month(), d.dayOfMonth()), "D")


def random_mask(rng):
    while True:
        mask = "".join("1" if b else "0" for b in rng.random(7) < 0.75)
        if "1" in mask:
            return mask


def twin_calendars(rng, mask="1111100", holidays=60):
    """Our calendar and a QuantLib one with the same week mask and holidays, 2000-2040."""
    start = np.datetime64("2000-01-01")
    days = np.unique(start + rng.integers(0, 41 * 365, holidays * 41) * DAY)
    ours = vok16w.Calendar(weekmask=mask, holidays=days)
    theirs = ql.BespokeCalendar("twin")
    for i, on in enumerate(mask):
        if on == "0":
            theirs.addWeekend([ql.Monday, ql.Tuesday, ql.Wednesday, ql.Thursday, ql.Friday,
                               ql.Saturday, ql.Sunday][i])
    for d in days:
        theirs.addHoliday(ql_date(d))
    return ours, theirs


@pytest.mark.parametrize("mask", ["1111100", "1111001", "0111110", "1010101"])
def test_rolls_match_quantlib_adjust(rng, tally, mask):
    ours, theirs = twin_calendars(rng, mask)
    dates = np.datetime64("2001-01-01") + rng.integers(0, 38 * 365, 3000) * DAY
    for roll, convention in ROLLS.items():
        got = vok16w.busday_offset(dates, 0, roll=roll, busdaycal=ours)
        want = np.array([from_ql(theirs.adjust(ql_date(d), convention)) for d in dates])
        bad = np.flatnonzero(got != want)
        assert bad.size == 0, (roll, dates[bad[:5]], got[bad[:5]], want[bad[:5]])
        tally("rolls against QuantLib", dates.size)


@pytest.mark.parametrize("unit", list(UNITS))
def test_advance_matches_quantlib_advance(rng, tally, unit):
    ours, theirs = twin_calendars(rng)
    dates = np.datetime64("2005-01-01") + rng.integers(0, 30 * 365, 1500) * DAY
    # Month ends are where the end-of-month rule matters: give them their share.
    ends = (dates.astype("M8[M]") + 1).astype("M8[D]") - rng.integers(1, 4, dates.size) * DAY
    dates = np.concatenate([dates, ends])
    n = rng.integers(-30, 31, dates.size)
    last_day = (dates.astype("M8[M]") + 1).astype("M8[D]") - DAY == dates
    for roll, convention in ROLLS.items():
        for eom in (False, True):
            got = vok16w.advance(dates, n, unit, roll=roll, end_of_month=eom, busdaycal=ours)
            want = np.array([from_ql(theirs.advance(ql_date(d), int(k), UNITS[unit],
                                                    convention, eom))
                             for d, k in zip(dates, n)])
            if roll == "unadjusted" and eom and unit in ("months", "years"):
                # The one difference, reviewed: QuantLib 1.29 moves an unadjusted date on or
                # after its month's last business day to the target month's last business
                # day, an adjusted date. Ours keeps unadjusted dates unadjusted: the last day
                # of a month goes to the last day, any other day as without the rule (as
                # later QuantLib releases do).
                plain = np.array([from_ql(theirs.advance(ql_date(d), int(k), UNITS[unit],
                                                         convention, False))
                                  for d, k in zip(dates, n)])
                ends = ((plain.astype("M8[M]") + 1).astype("M8[D]") - DAY)
                differs = want != np.where(last_day, ends, plain)
                assert differs.any()  # the difference is real in these cases
                want = np.where(last_day, ends, plain)
            bad = np.flatnonzero(got != want)
            assert bad.size == 0, (roll, eom, dates[bad[:5]], n[bad[:5]], got[bad[:5]],
                                   want[bad[:5]])
            tally("advance against QuantLib", dates.size)


def test_advance_scalars_and_errors():
    us = vok16w.calendar("US")
    assert vok16w.advance("2024-06-28", 1, "months", end_of_month=True,
                          busdaycal=us) == np.datetime64("2024-07-31")
    assert vok16w.advance("2024-07-03", 1, busdaycal=us) == np.datetime64("2024-07-05")
    with pytest.raises(ValueError, match="unit"):
        vok16w.advance("2024-07-03", 1, "fortnights")
    with pytest.raises(ValueError, match="roll"):
        vok16w.advance("2024-07-03", 1, "months", roll="sideways")
    with pytest.raises(ValueError, match="not a business day"):
        vok16w.advance("2024-07-06", 1, "weeks", roll="raise")


def brute_networkdays(start, end, off, holidays):
    lo, hi = min(start, end), max(start, end)
    days = np.arange(lo, hi + DAY, dtype="M8[D]")
    monday_first = (days.astype(int) - 4) % 7  # 1970-01-05 was a Monday
    work = np.array([off[w] == "0" for w in monday_first], dtype=bool)
    work &= ~np.isin(days, holidays)
    n = int(work.sum())
    return n if start <= end else -n


def brute_workday(start, n, off, holidays):
    d = start
    step = DAY if n > 0 else -DAY
    for _ in range(abs(n)):
        d += step
        while off[(d.astype(int) - 4) % 7] == "1" or d in holidays:
            d += step
    return d


def test_intl_forms_against_brute_force(rng, tally):
    base = np.datetime64("2024-01-01")
    for trial in range(60):
        if trial % 3:
            code = int(rng.choice(list(WEEKEND_CODES)))
            weekend, off = code, WEEKEND_CODES[code]
        else:
            off = "1111111"
            while off == "1111111":
                off = "".join("1" if b else "0" for b in rng.random(7) < 0.3)
            weekend = off
        # Holidays in any order, repeated, some on the weekend.
        holidays = base + rng.integers(0, 200, 15) * DAY
        starts = base + rng.integers(0, 200, 40) * DAY
        ends = base + rng.integers(0, 200, 40) * DAY
        got = vok16w.networkdays(starts, ends, weekend=weekend, holidays=holidays)
        want = [brute_networkdays(a, b, off, holidays) for a, b in zip(starts, ends)]
        assert list(got) == want, weekend
        n = rng.integers(-25, 26, 40)
        moved = vok16w.workday(starts, n, weekend=weekend, holidays=holidays)
        assert list(moved) == [brute_workday(a, int(k), off, holidays) for a, k in zip(starts, n)]
        tally("spreadsheet INTL forms against a brute force", 80)


def test_intl_forms_broadcast_and_take_scalars():
    starts = np.array(["2024-07-01", "2024-07-08"], dtype="M8[D]")
    got = vok16w.networkdays(starts[:, None], starts[None, :] + 6 * DAY, weekend="0000001")
    assert got.shape == (2, 2)
    assert got.tolist() == [[brute_networkdays(a, b + 6 * DAY, "0000001", []) for b in starts]
                            for a in starts]
    assert vok16w.networkdays("2024-07-01", "2024-07-07", weekend=1) == 5
    assert vok16w.workday("2024-07-05", [0, 1, 2], weekend=7).tolist() == [
        datetime.date(2024, 7, 5), datetime.date(2024, 7, 7), datetime.date(2024, 7, 8)]
    # Without weekend, the routines are as they were.
    assert vok16w.networkdays("2024-07-01", "2024-07-07") == 5


@pytest.mark.parametrize("weekend, kind, text", [
    (8, ValueError, "weekend 8: a weekend code is 1 to 7 or 11 to 17"),
    (0, ValueError, "weekend 0"),
    ("1111111", ValueError, "no business day"),
    ("000011", ValueError, "weekend '000011'"),
    ("Sat Sun", ValueError, "seven 0s and 1s"),
    (True, TypeError, "weekend True"),
    (1.5, TypeError, "weekend 1.5"),
])
def test_bad_weekends_name_the_argument(weekend, kind, text):
    for call in (lambda: vok16w.networkdays("2024-07-01", "2024-07-07", weekend=weekend),
                 lambda: vok16w.workday("2024-07-01", 3, weekend=weekend)):
        with pytest.raises(kind, match=text):
            call()
    with pytest.raises(ValueError, match="weekend is given without weekmask"):
        vok16w.networkdays("2024-07-01", "2024-07-07", weekend=1,
                           busdaycal=vok16w.calendar("US"))


def test_joint_calendar_matches_its_calendars_day_by_day(rng):
    days = np.arange(np.datetime64("2015-01-01"), np.datetime64("2031-01-01"))
    for trial in range(6):
        cals = [twin_calendars(rng, random_mask(rng), holidays=20)[0] for _ in range(2)]
        cals.append(vok16w.calendar(["GB", "US", "TARGET", "XNYS"][trial % 4]))
        flags = np.array([vok16w.is_busday(days, busdaycal=c) for c in cals])
        for how, want in (("all", flags.all(axis=0)), ("any", flags.any(axis=0))):
            try:
                joint = vok16w.joint_calendar(cals, business_in=how)
            except ValueError as e:
                assert how == "all" and "no business day" in str(e)
                continue
            assert (vok16w.is_busday(days, busdaycal=joint) == want).all()
            a = rng.integers(0, days.size, 500)
            b = rng.integers(0, days.size, 500)
            counts = vok16w.busday_count(days[a], days[b], busdaycal=joint)
            before = np.concatenate([[0], np.cumsum(want)])
            assert (counts == before[b] - before[a]).all()


def test_joint_calendar_is_a_value():
    gb, us = vok16w.calendar("GB"), vok16w.calendar("US")
    joint = vok16w.joint_calendar([gb, us])
    assert pickle.loads(pickle.dumps(joint)) == joint
    assert vok16w.parse_calendar(joint.definition) == joint
    assert joint != vok16w.joint_calendar([gb, us], business_in="any")
    either = vok16w.joint_calendar([gb, np.busdaycalendar(weekmask="1111110")], "any")
    assert vok16w.is_busday("2024-12-28", busdaycal=either)  # a Saturday the second works
    closed = joint.with_holidays(["2024-03-12"])
    assert not vok16w.is_busday("2024-03-12", busdaycal=closed)
    assert vok16w.is_busday("2024-03-12", busdaycal=joint)
    assert joint.holidays_between("2024-07-01", "2024-07-08") == [
        (datetime.date(2024, 7, 4), "Independence Day")]
    assert joint.code == "GB&US"
    with pytest.raises(ValueError, match="business_in"):
        vok16w.joint_calendar([gb, us], business_in="most")
    with pytest.raises(ValueError, match="at least one calendar"):
        vok16w.joint_calendar([])
    with pytest.raises(TypeError, match=r"calendars\[1\] must be"):
        vok16w.joint_calendar([gb, "US"])
