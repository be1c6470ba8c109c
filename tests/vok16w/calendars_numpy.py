"""The toolbox's business calendars against numpy and pandas on the same cases.

Random calendars (weekend masks, holiday lists with runs of days and NaT, years from 1 to
9999 with most in 1801 to 2099) and random cases for every routine and every roll go through
the case driver and through numpy.busday_count, busday_offset and is_busday; the answers
must agree everywhere. The US federal calendar is compared with pandas'
USFederalHolidayCalendar day for day over 1970 to 2099, TARGET with its published rules.

usage: calendars_numpy.py DRIVER [--cases N] [--seed S]
"""

import argparse
import subprocess
import sys
from datetime import date, timedelta

import numpy as np
import pandas as pd
from dateutil.easter import easter
from pandas.tseries.holiday import USFederalHolidayCalendar

EPOCH = 61730  # the day number of 1 January 1970, numpy's day 0
FIRST = -657432  # 1 January 1
LAST = 2994626  # 31 December 9999
NAT = -2**31
ROLLS = ["raise", "nat", "forward", "following", "backward", "preceding",
         "modifiedfollowing", "modifiedpreceding"]
NAMES = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]


def to_np(days):
    return (np.asarray(days, dtype=np.int64) - EPOCH).astype("datetime64[D]")


def from_np(values):
    return values.astype(np.int64) + EPOCH


def day_of(d):
    return d.toordinal() - date(1801, 1, 1).toordinal() + 4


def hexed(text):
    return text.encode().hex() or "-"


class Cases:
    """Lines for the driver, each with the answer numpy gives."""

    def __init__(self):
        self.lines = []
        self.expected = []

    def add(self, line, expected):
        self.lines.append(line)
        self.expected.append(expected)


def date_answers(values):
    out = []
    for v in values:
        if np.isnat(v):
            out.append("NaT")
        else:
            day = int(from_np(v))
            out.append(str(day) if FIRST <= day <= LAST else "E ResultOutOfRange")
    return out


def random_calendar(rng, cases, count):
    """One random calendar and `count` cases over it."""
    bits = int(rng.integers(1, 128))
    mondayfirst = [(bits >> i) & 1 for i in range(7)]
    if rng.random() < 0.3:
        mondayfirst = [1, 1, 1, 1, 1, 0, 0]
    if rng.random() < 0.5:
        mask = "".join(str(b) for b in mondayfirst)
    else:
        words = [NAMES[i] for i in range(7) if mondayfirst[i]]
        rng.shuffle(words)
        mask = (" " if rng.random() < 0.5 else "").join(words)
    # A window of years: mostly 1801 to 2099, else anywhere in 1 to 9999, the ends included.
    pick = rng.random()
    span = int(rng.integers(30, 20000))
    if pick < 0.7:
        start = int(rng.integers(day_of(date(1801, 1, 1)), day_of(date(2099, 12, 31)) - span))
    elif pick < 0.8:
        start = FIRST
    elif pick < 0.9:
        start = LAST - span
    else:
        start = int(rng.integers(FIRST, LAST - span))
    end = start + span
    holidays = list(rng.integers(start, end + 1, int(rng.integers(0, 400))))
    if rng.random() < 0.3:  # a long run of holidays, many in one block of the index
        run = int(rng.integers(start, end + 1))
        holidays += list(range(run, min(run + int(rng.integers(10, 300)), LAST + 1)))
    if rng.random() < 0.1:
        holidays.append(NAT)
    holidays = [int(h) for h in holidays]
    rng.shuffle(holidays)
    cases.add(f"cal {hexed(mask)} {len(holidays)} " + " ".join(map(str, holidays)), "ok")
    hol_np = np.array([np.datetime64("NaT") if h == NAT else to_np(h) for h in holidays],
                      dtype="datetime64[D]")
    cal = np.busdaycalendar(weekmask=mask, holidays=hol_np)

    def dates(n):
        lo = max(FIRST, start - 30)
        hi = min(LAST, end + 30)
        return rng.integers(lo, hi + 1, n)

    per = count // 8
    # busday_count, both orders
    b, e = dates(per), dates(per)
    for x, y, r in zip(b, e, np.busday_count(to_np(b), to_np(e), busdaycal=cal)):
        cases.add(f"count {x} {y}", str(int(r)))
    # is_busday
    d = dates(per)
    for x, r in zip(d, np.is_busday(to_np(d), busdaycal=cal)):
        cases.add(f"busday {x}", "1" if r else "0")
    # busday_offset under every roll, offsets up to the whole window and past the range's ends
    reach = span * 5 // 7 + 60
    for roll in ROLLS:
        d = dates(per // 2)
        n = rng.integers(-reach, reach + 1, len(d))
        if roll == "raise":
            ok = np.is_busday(to_np(d), busdaycal=cal)
            answers = date_answers(np.busday_offset(to_np(d), n, roll="forward", busdaycal=cal))
            answers = [a if k else "E NotBusinessDay" for a, k in zip(answers, ok)]
            for i in range(min(10, len(d))):  # numpy's own raise on single elements
                try:
                    got = date_answers([np.busday_offset(to_np(d[i]), n[i], roll="raise",
                                                         busdaycal=cal)])[0]
                except ValueError:
                    got = "E NotBusinessDay"
                assert got == answers[i], (d[i], n[i], got, answers[i])
        else:
            answers = date_answers(np.busday_offset(to_np(d), n, roll=roll, busdaycal=cal))
        for x, k, a in zip(d, n, answers):
            cases.add(f"offset {x} {k} {roll}", a)
    # the spreadsheet's forms, through numpy's count and offset
    s, e = dates(per), dates(per)
    lo, hi = np.minimum(s, e), np.maximum(s, e)
    days = np.busday_count(to_np(lo), to_np(hi + 1), busdaycal=cal)
    for x, y, r in zip(s, e, np.where(s <= e, days, -days)):
        cases.add(f"net {x} {y}", str(int(r)))
    s = dates(per)
    n = rng.integers(-reach, reach + 1, len(s))
    fwd = date_answers(np.busday_offset(to_np(s), n, roll="backward", busdaycal=cal))
    bwd = date_answers(np.busday_offset(to_np(s), n, roll="forward", busdaycal=cal))
    for x, k, f, g in zip(s, n, fwd, bwd):
        cases.add(f"workday {x} {k}", str(x) if k == 0 else f if k > 0 else g)


def mask_cases(rng, cases, count):
    pieces = NAMES + ["mon", "Mo", "0", "1", "1111100", "0000000", " ", "\t", "\n", "x", ","]
    for _ in range(count):
        text = "".join(rng.choice(pieces, int(rng.integers(0, 6))))
        if rng.random() < 0.3:
            text = "".join(rng.choice(["0", "1"], int(rng.integers(5, 9))))
        try:
            mask = np.busdaycalendar(weekmask=text).weekmask
            expected = "".join("1" if b else "0" for b in mask)
        except ValueError as error:
            expected = "E EmptyWeekMask" if "all zeros" in str(error) else "E Invalid"
        cases.add(f"mask {hexed(text)}", expected)


def us_federal_cases(cases):
    begin, end = date(1970, 1, 1), date(2099, 12, 31)
    pandas_days = USFederalHolidayCalendar().holidays(begin, end, return_name=True)
    cases.add(f"holidays us {day_of(begin)} {day_of(end) + 1}", None)
    for when, name in pandas_days.items():
        cases.add(None, f"{day_of(when.date())} {hexed(name)}")
    cases.add(None, "end")
    # every day of the span, against numpy over pandas' holidays
    cases.add("usecal us", "ok")
    days = np.arange(day_of(begin), day_of(end) + 1)
    cal = np.busdaycalendar(holidays=pandas_days.index.values.astype("datetime64[D]"))
    for x, r in zip(days, np.is_busday(to_np(days), busdaycal=cal)):
        cases.add(f"busday {x}", "1" if r else "0")


def target_cases(cases):
    """TARGET as published: the closing days on weekdays, Easter from dateutil."""
    first, last = 1583, 4099  # dateutil's Western Easter holds for these years
    expected = []
    for year in range(first, last + 1):
        days = [date(year, 1, 1), date(year, 12, 25)]
        if year >= 2000:
            e = easter(year)
            days += [e - timedelta(days=2), e + timedelta(days=1), date(year, 5, 1),
                     date(year, 12, 26)]
        if year in (1998, 1999, 2001):
            days.append(date(year, 12, 31))
        expected += sorted(day_of(d) for d in days if d.weekday() < 5)
    cases.add(f"holidays target {day_of(date(first, 1, 1))} {day_of(date(last + 1, 1, 1))}", None)
    for d in expected:
        cases.add(None, f"{d} *")
    cases.add(None, "end")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--cases", type=int, default=1_000_000)
    parser.add_argument("--seed", type=int, default=20261225)
    args = parser.parse_args()
    rng = np.random.default_rng(args.seed)

    cases = Cases()
    per_calendar = 480
    for _ in range(args.cases // per_calendar + 1):
        random_calendar(rng, cases, per_calendar)
    mask_cases(rng, cases, 5000)
    us_federal_cases(cases)
    target_cases(cases)

    text = "\n".join(line for line in cases.lines if line is not None) + "\n"
    run = subprocess.run([args.driver], input=text, capture_output=True, text=True)
    sys.stderr.write(run.stderr)
    answers = run.stdout.split("\n")
    checked = 0
    differences = []
    # The holiday listings answer with several lines; walk both in step.
    at = 0
    pending = None
    for line, expected in zip(cases.lines, cases.expected):
        if line is not None and expected is None:
            pending = line
            continue
        got = answers[at] if at < len(answers) else "<missing>"
        at += 1
        checked += 1
        same = got == expected
        if expected == "E Invalid":
            same = got in ("E WeekMaskLength", "E WeekMaskText")
        elif expected.endswith(" *"):  # a date whose name is the toolbox's own
            same = got.split(" ")[0] == expected.split(" ")[0]
        if not same:
            differences.append((line or pending, expected, got))
    print(f"{checked} answers compared, {len(differences)} differences")
    for line, expected, got in differences[:20]:
        print(f"  {line!r}: numpy/pandas {expected!r}, toolbox {got!r}")
    if run.returncode != 0:
        print(f"driver failed with {run.returncode}")
    return 0 if not differences and run.returncode == 0 and checked >= args.cases else 1


if __name__ == "__main__":
    sys.exit(main())
