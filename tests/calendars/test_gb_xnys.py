"""England and Wales (GB) and the New York Stock Exchange (XNYS): their announced days as
fact tables, and day by day from 1990 to 2060 against QuantLib, every difference in a table
with its reason."""

import datetime

import numpy as np
import pytest

import vok16w

QuantLib = pytest.importorskip("QuantLib")

D = datetime.date


def business(code, days):
    return dict(zip(days, vok16w.is_busday(np.array(days, "M8[D]"), busdaycal=vok16w.calendar(code))))


# Days as the proclamations and gov.uk announced them: False for a bank holiday, True for the
# day a moved holiday left.
GB_FACTS = {
    D(1973, 11, 14): False,  # wedding of Princess Anne
    D(1977, 5, 30): True, D(1977, 6, 6): False, D(1977, 6, 7): False,  # Silver Jubilee
    D(1981, 7, 29): False,  # wedding of the Prince of Wales
    D(1995, 5, 1): True, D(1995, 5, 8): False,  # VE Day, 50 years
    D(1999, 12, 31): False, D(2000, 1, 3): False,  # the millennium; New Year on a Saturday
    D(2002, 5, 27): True, D(2002, 6, 3): False, D(2002, 6, 4): False,  # Golden Jubilee
    D(2011, 4, 29): False,  # wedding of Prince William
    D(2012, 5, 28): True, D(2012, 6, 4): False, D(2012, 6, 5): False,  # Diamond Jubilee
    D(2020, 5, 4): True, D(2020, 5, 8): False,  # VE Day, 75 years
    D(2021, 12, 27): False, D(2021, 12, 28): False,  # Christmas Saturday, Boxing Day Sunday
    D(2022, 1, 3): False,  # New Year's Day on a Saturday
    D(2022, 5, 30): True, D(2022, 6, 2): False, D(2022, 6, 3): False,  # Platinum Jubilee
    D(2022, 9, 19): False,  # state funeral of Queen Elizabeth II
    D(2022, 12, 26): False, D(2022, 12, 27): False,  # Christmas on a Sunday
    D(2023, 1, 2): False,  # New Year's Day on a Sunday
    D(2023, 5, 1): False, D(2023, 5, 8): False, D(2023, 5, 29): False,  # the coronation
    D(2026, 12, 28): False,  # Boxing Day on a Saturday
    D(2027, 12, 27): False, D(2027, 12, 28): False,
}

XNYS_FACTS = {
    D(1994, 4, 27): False,  # President Nixon's funeral
    D(2001, 9, 10): True, D(2001, 9, 11): False, D(2001, 9, 14): False, D(2001, 9, 17): True,
    D(2004, 6, 11): False, D(2007, 1, 2): False,
    D(2012, 10, 29): False, D(2012, 10, 30): False, D(2012, 10, 31): True,
    D(2018, 12, 5): False, D(2025, 1, 9): False,
    D(1997, 1, 20): True, D(1998, 1, 19): False,  # Martin Luther King, Jr. Day from 1998
    D(2010, 12, 31): True, D(2021, 12, 31): True,  # New Year's Day on a Saturday: no closure
    D(2017, 1, 2): False,  # New Year's Day on a Sunday
    D(2021, 6, 18): True, D(2022, 6, 20): False, D(2023, 6, 19): False,  # Juneteenth from 2022
    D(2027, 6, 18): False,  # Juneteenth on a Saturday closes the Friday
    D(2021, 12, 24): False, D(2022, 12, 26): False,  # Christmas on a Saturday, a Sunday
    D(2020, 7, 3): False, D(2024, 3, 29): False,  # Independence Day on a Saturday; Good Friday
    D(2024, 11, 29): True,  # the day after Thanksgiving closes early, but opens
}


@pytest.mark.parametrize("code, facts", [("GB", GB_FACTS), ("XNYS", XNYS_FACTS)])
def test_announced_days(code, facts):
    got = business(code, list(facts))
    assert {d: got[d] for d in facts} == facts


# Every day from 1990 to 2060 on which QuantLib's calendar answers otherwise: (ours, theirs,
# why). The Debian QuantLib predates the day of mourning for President Carter.
QUANTLIB_DIFFERENCES = {
    "GB": {},
    "XNYS": {
        D(2025, 1, 9): (False, True, "NYSE closed for the national day of mourning for "
                                     "President Carter (announced 29 December 2024)"),
    },
}


@pytest.mark.parametrize("code, peer", [
    ("GB", lambda: QuantLib.UnitedKingdom(QuantLib.UnitedKingdom.Settlement)),
    ("XNYS", lambda: QuantLib.UnitedStates(QuantLib.UnitedStates.NYSE)),
])
def test_day_by_day_against_quantlib(code, peer, tally):
    theirs_cal = peer()
    days = np.arange(np.datetime64("1990-01-01"), np.datetime64("2061-01-01"))
    ours = vok16w.is_busday(days, busdaycal=vok16w.calendar(code))
    differences = {}
    for day, mine in zip(days.tolist(), ours):
        theirs = theirs_cal.isBusinessDay(QuantLib.Date(day.day, day.month, day.year))
        if bool(mine) != theirs:
            differences[day] = (bool(mine), theirs)
    expected = {d: (o, t) for d, (o, t, _) in QUANTLIB_DIFFERENCES[code].items()}
    assert differences == expected
    tally(f"{code} days against QuantLib", len(days))
