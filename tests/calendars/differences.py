#!/usr/bin/python3
"""Prints a calendar's differences from its peers in the form of `<CODE>.<peer>.csv`.

    PYTHONPATH=build/python tests/calendars/differences.py CN [quantlib ...] [--write]

A row that is still a difference keeps the reason the table gives it; a new one has an empty
reason for a person to fill in after checking the day against the law or notice. --write
replaces the tables instead of printing them.
"""

import csv
import io
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
build = pathlib.Path(__file__).resolve().parents[2] / "build" / "python"
if build.is_dir():
    sys.path.append(str(build))

import peers  # noqa: E402


def table(code, peer):
    known = peers.read_table(code, peer)
    out = io.StringIO()
    w = csv.writer(out, lineterminator="\n")
    w.writerow(["date", "ours", "peer", "reason"])
    for day, ours, theirs in peers.differences(code, peer):
        old = known.get(day)
        reason = old[2] if old and old[:2] == (ours, theirs) else ""
        w.writerow([day.isoformat(), ours, theirs, reason])
    return out.getvalue()


def main(argv):
    write = "--write" in argv
    args = [a for a in argv if a != "--write"]
    if not args:
        sys.exit(__doc__)
    code, chosen = args[0], args[1:] or list(peers.peers_of(args[0]))
    for peer in chosen:
        text = table(code, peer)
        if write:
            (peers.HERE / f"{code}.{peer}.csv").write_text(text)
        else:
            print(f"# {code}.{peer}.csv")
            print(text, end="")


if __name__ == "__main__":
    main(sys.argv[1:])
