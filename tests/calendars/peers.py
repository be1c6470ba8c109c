"""The peers' answers, day by day, and our calendars' week masks read from their files.

A peer is named in `<CODE>.peers.toml`:

    quantlib = ["China", "SSE"]          # class, and its market enum when it has one
    workalendar = "workalendar.asia.China"
    holidays = ["DE", "BY"]              # country, and its province or state

Each peer gives, for a span of days, whether each is a business day. python-holidays lists
holidays without a weekend, so there a day is closed when our week mask has it off or it is one
of the peer's holidays. Where workalendar refuses a year (asked for its holidays, it raises: its
data runs out), that year is answered by our week mask alone, as a peer with no holidays would.
"""

import datetime
import pathlib
import tomllib

import numpy as np

HERE = pathlib.Path(__file__).resolve().parent
DEFINITIONS = HERE.parent.parent / "vok16w" / "calendars"
FIRST = datetime.date(1990, 1, 1)
LAST = datetime.date(2060, 12, 31)
PEERS = ("quantlib", "workalendar", "holidays")


def days(first=FIRST, last=LAST):
    return np.arange(np.datetime64(first, "D"), np.datetime64(last, "D") + 1)


def peers_of(code):
    path = HERE / f"{code}.peers.toml"
    if not path.exists():
        return {}
    with open(path, "rb") as f:
        named = tomllib.load(f)
    unknown = set(named) - set(PEERS)
    if unknown:
        raise ValueError(f"{path.name}: unknown peers {sorted(unknown)}")
    return named


def definition(code):
    with open(DEFINITIONS / f"{code}.toml", "rb") as f:
        return tomllib.load(f)


def week_mask_periods(code):
    """[(first, last, "1111100"), ...] of the calendar's file, following `based_on`."""
    data = definition(code)
    while "weekmask" not in data and "based_on" in data:
        data = definition(data["based_on"])
    mask = data.get("weekmask", "1111100")
    if isinstance(mask, str):
        return [(datetime.date.min, datetime.date.max, mask)]
    return [(p.get("from", datetime.date.min), p.get("until", datetime.date.max), p["days"])
            for p in mask]


def weekmask_open(code, span):
    """True where the calendar's week mask holds the day (before holidays and working days)."""
    out = np.zeros(len(span), dtype=bool)
    weekday = (span.astype("int64") - 4) % 7  # 1970-01-01 was a Thursday; Monday is 0
    for first, last, mask in week_mask_periods(code):
        lo = np.datetime64(max(first, datetime.date(1, 1, 1)), "D")
        hi = np.datetime64(min(last, datetime.date(9999, 12, 31)), "D")
        inside = (span >= lo) & (span <= hi)
        held = np.array([c == "1" for c in mask])
        out[inside] = held[weekday[inside]]
    return out


def _quantlib(named, span):
    import QuantLib as ql

    name, *market = [named] if isinstance(named, str) else named
    cls = getattr(ql, name)
    cal = cls(getattr(cls, market[0])) if market else cls()
    out = np.empty(len(span), dtype=bool)
    for i, d in enumerate(span.astype(datetime.date)):
        out[i] = cal.isBusinessDay(ql.Date(d.day, d.month, d.year))
    return out


def _workalendar(named, span, code):
    import importlib
    import warnings

    warnings.simplefilter("ignore")  # workalendar warns on each year past its data
    module, _, name = named.rpartition(".")
    cal = getattr(importlib.import_module(module), name)()
    fallback = weekmask_open(code, span)
    answered = {}
    for y in range(span[0].astype(datetime.date).year, span[-1].astype(datetime.date).year + 1):
        try:
            cal.holidays(y)
            answered[y] = True
        except Exception:  # the peer's data for the year is missing
            answered[y] = False
    out = np.empty(len(span), dtype=bool)
    for i, d in enumerate(span.astype(datetime.date)):
        out[i] = cal.is_working_day(d) if answered[d.year] else fallback[i]
    return out


def _holidays(named, span, code):
    import holidays

    country, *region = [named] if isinstance(named, str) else named
    years = range(span[0].astype(datetime.date).year, span[-1].astype(datetime.date).year + 1)
    cls = getattr(holidays, country)
    kwargs = {}
    if region:
        kwargs["state" if region[0] in getattr(cls, "STATES", ()) else "prov"] = region[0]
    listed = cls(years=years, **kwargs)
    off = np.array([d in listed for d in span.astype(datetime.date)])
    return weekmask_open(code, span) & ~off


def peer_open(code, peer, span=None):
    """The peer's business days over span (default 1990-2060) as a bool array."""
    span = days() if span is None else span
    named = peers_of(code)[peer]
    if peer == "quantlib":
        return _quantlib(named, span)
    if peer == "workalendar":
        return _workalendar(named, span, code)
    return _holidays(named, span, code)


def status(is_open):
    return "business" if is_open else "closed"


def read_table(code, peer):
    """{date: (ours, peer, reason)} of `<CODE>.<peer>.csv`; {} when it has none."""
    import csv

    path = HERE / f"{code}.{peer}.csv"
    if not path.exists():
        return {}
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    return {datetime.date.fromisoformat(r["date"]): (r["ours"], r["peer"], r["reason"])
            for r in rows}


def our_open(code, span=None):
    """Our business days over span: rules past the calendar's reach give estimates."""
    import vok16w

    span = days() if span is None else span
    cal = vok16w.calendar(code).with_past_reach("estimate")
    return np.asarray(vok16w.is_busday(span, busdaycal=cal), dtype=bool)


def differences(code, peer, span=None):
    """[(date, ours, peer's)] of every day where our status and the peer's differ."""
    span = days() if span is None else span
    ours, theirs = our_open(code, span), peer_open(code, peer, span)
    where = np.flatnonzero(ours != theirs)
    return [(span[i].astype(datetime.date), status(ours[i]), status(theirs[i])) for i in where]
