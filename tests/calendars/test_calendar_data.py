"""Every registered calendar against the facts of its laws and notices, and day by day
1990-2060 against each peer that has it, every difference held in a reviewed table.

Files beside this one, per calendar code:
- `<CODE>.facts.csv` (date,status,source): days from the laws and notices, status business,
  closed or working_day (a day off by the week mask that is worked); every registered
  calendar has one.
- `<CODE>.peers.toml`: the peers that have the calendar (see peers.py).
- `<CODE>.<peer>.csv` (date,ours,peer,reason): every day where our status and the peer's
  differ, with the reason; differences.py prints the current ones.
"""

import csv
import datetime

import numpy as np
import pytest

import peers

try:
    import vok16w

    REGISTRY = list(vok16w.calendar_names()) if hasattr(vok16w, "calendar_names") else None
except ImportError:
    REGISTRY = None

needs_registry = pytest.mark.skipif(REGISTRY is None, reason="the module has no calendar registry")
CODES_WITH_PEERS = sorted(p.name.split(".")[0] for p in peers.HERE.glob("*.peers.toml"))
PEER_PAIRS = [(c, p) for c in CODES_WITH_PEERS for p in peers.peers_of(c)]
STATUSES = {"business", "closed"}


def read_facts(code):
    with open(peers.HERE / f"{code}.facts.csv", newline="") as f:
        reader = csv.DictReader(f)
        assert reader.fieldnames == ["date", "status", "source"], f"{code}.facts.csv: header"
        return [(datetime.date.fromisoformat(r["date"]), r["status"], r["source"])
                for r in reader]


def test_files_name_a_calendar_and_a_peer():
    """A table or peer list for a calendar with no definition, or a table for a peer the
    calendar's peer list does not name, is a leftover."""
    wrong = []
    for path in peers.HERE.glob("*.*.*"):
        code, kind = path.name.split(".")[:2]
        if path.suffix not in (".csv", ".toml"):
            continue
        if not (peers.DEFINITIONS / f"{code}.toml").exists():
            wrong.append(f"{path.name}: no {code}.toml")
        elif kind in peers.PEERS and kind not in peers.peers_of(code):
            wrong.append(f"{path.name}: {code}.peers.toml does not name {kind}")
        elif kind not in peers.PEERS + ("facts", "peers"):
            wrong.append(f"{path.name}: unknown kind of file")
    assert not wrong, "\n".join(wrong)


@pytest.mark.parametrize("code,peer", PEER_PAIRS, ids=[f"{c}-{p}" for c, p in PEER_PAIRS])
def test_peer_table_is_the_peers_answer(code, peer):
    """The table's rows are well formed and reasoned, and the peer still answers each day as
    the table says (checked without our calendars: a peer upgrade shows here)."""
    path = peers.HERE / f"{code}.{peer}.csv"
    if not path.exists():
        pytest.skip("no table: no differences known")
    with open(path, newline="") as f:
        header = next(csv.reader(f), None)
        assert header == ["date", "ours", "peer", "reason"], f"{path.name}: header"
    rows = peers.read_table(code, peer)
    dates = sorted(rows)
    bad = [f"{d}: {rows[d]}" for d in dates
           if not (peers.FIRST <= d <= peers.LAST) or rows[d][0] not in STATUSES
           or rows[d][1] not in STATUSES or rows[d][0] == rows[d][1] or not rows[d][2].strip()]
    assert not bad, f"{code}.{peer}.csv: rows out of range, not a difference or unreasoned:\n" + \
        "\n".join(bad)
    if not dates:
        return
    span = np.array(dates, dtype="M8[D]")
    theirs = peers.peer_open(code, peer, span)
    changed = [f"{d}: the table says {rows[d][1]}, the peer says {peers.status(o)}"
               for d, o in zip(dates, theirs) if rows[d][1] != peers.status(o)]
    assert not changed, "\n".join(changed)


@needs_registry
def test_every_calendar_has_facts():
    lacking = [c for c in REGISTRY if not (peers.HERE / f"{c}.facts.csv").exists()]
    assert not lacking, f"calendars without a facts file: {lacking}"


@needs_registry
@pytest.mark.parametrize("code", REGISTRY or [])
def test_facts(code):
    path = peers.HERE / f"{code}.facts.csv"
    if not path.exists():
        pytest.skip("no facts file (test_every_calendar_has_facts says so)")
    facts = read_facts(code)
    malformed = [f for f in facts
                 if f[1] not in STATUSES | {"working_day"} or not f[2].strip()]
    assert not malformed, f"status not business/closed/working_day, or no source: {malformed}"
    span = np.array([f[0] for f in facts], dtype="M8[D]")
    ours = peers.our_open(code, span)
    by_mask = peers.weekmask_open(code, span)
    wrong = []
    for (day, want, source), got, held in zip(facts, ours, by_mask):
        if want == "working_day":
            if not got or held:
                wrong.append(f"{day}: a working day off by the week mask expected, "
                             f"got {peers.status(got)}{'' if not held else ', mask holds it'}")
        elif peers.status(got) != want:
            wrong.append(f"{day}: {want} expected ({source}), got {peers.status(got)}")
    assert not wrong, "\n".join(wrong)


REGISTERED_PAIRS = [(c, p) for c, p in PEER_PAIRS if REGISTRY and c in REGISTRY]


@needs_registry
@pytest.mark.parametrize("code,peer", REGISTERED_PAIRS,
                         ids=[f"{c}-{p}" for c, p in REGISTERED_PAIRS])
def test_differences_from_peer(code, peer):
    """Day by day 1990-2060: every difference is in the table, and every row of the table is
    still a difference, with the statuses it says."""
    table = peers.read_table(code, peer)
    found = {d: (o, t) for d, o, t in peers.differences(code, peer)}
    new = [f"{d},{o},{t}," for d, (o, t) in sorted(found.items()) if d not in table]
    gone = [f"{d}: {table[d]}" for d in sorted(table) if d not in found]
    changed = [f"{d}: table {table[d][:2]}, now {found[d]}"
               for d in sorted(table) if d in found and table[d][:2] != found[d]]
    message = []
    if new:
        message += [f"new differences (tests/calendars/differences.py {code} {peer}):"] + new
    if gone:
        message += ["rows that are no longer differences:"] + gone
    if changed:
        message += ["rows whose statuses changed:"] + changed
    assert not message, "\n".join(message)
