#!/usr/bin/python3
"""The table of every shipped calendar (code, title, week mask, years recorded, reach,
sources), read from vok16w/calendars/*.toml.

    tools/calendar_table.py                     print it as Markdown
    tools/calendar_table.py --readme README.md  put it in the README between its markers
    tools/calendar_table.py --check README.md   exit 1 when the README's table is not the files'
    tools/calendar_table.py --page FILE         write the API reference's page of calendars
"""

import argparse
import pathlib
import sys
import tomllib

TREE = pathlib.Path(__file__).resolve().parents[1]
FOLDER = TREE / "vok16w" / "calendars"
BEGIN, END = "<!-- calendars -->", "<!-- /calendars -->"
DAYS = ("Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun")


def definitions():
    found = {}
    for path in sorted(FOLDER.glob("*.toml")):
        with open(path, "rb") as f:
            found[path.stem] = tomllib.load(f)
    return found


def inherited(code, key, found):
    """A key of the calendar or of the one it is based on, nearest first."""
    data = found[code]
    while key not in data and "based_on" in data:
        data = found[data["based_on"]]
    return data.get(key)


def days_off(mask):
    off = [d for d, c in zip(DAYS, mask) if c == "0"]
    return "-".join(off) if off else "none"


def weekend(code, found):
    mask = inherited(code, "weekmask", found) or "1111100"
    if isinstance(mask, str):
        return days_off(mask)
    parts = []
    for period in mask:
        span = ""
        if "until" in period:
            span = f" until {period['until']}"
        elif "from" in period:
            span = f" from {period['from']}"
        parts.append(days_off(period["days"]) + span)
    return "; ".join(parts)


def rows(found):
    for code, data in found.items():
        since = inherited(code, "since", found)
        reach = inherited(code, "reach", found)
        base = data.get("based_on")
        sources = list(data.get("sources", []))
        if base:
            sources.append(f"based on {base}")
        yield {
            "code": code,
            "title": data.get("title", ""),
            "kind": data.get("kind", ""),
            "weekend": weekend(code, found),
            "since": str(since) if since else "all years",
            "reach": str(reach) if reach else "rules only",
            "zone": inherited(code, "time_zone", found) or "",
            "sources": sources,
        }


def cell(text):
    return str(text).replace("|", "\\|")


def markdown(found):
    lines = [
        f"{len(found)} calendars. *Recorded from*: the first year whose history the file holds;"
        " *reach*: the last year whose one-off days and announced schedules it knows (*rules"
        " only*: none are needed). Outside those years a calendar answers as its caller"
        " chooses (see the calendars' section).",
        "",
        "| Code | Title | Kind | Weekend | Recorded from | Reach | Time zone |",
        "|---|---|---|---|---|---|---|",
    ]
    for r in rows(found):
        lines.append("| " + " | ".join(cell(r[k]) for k in (
            "code", "title", "kind", "weekend", "since", "reach", "zone")) + " |")
    return "\n".join(lines) + "\n"


def doxygen_text(text):
    """A text as Doxygen shows it literally: its command and markup characters escaped."""
    for c in "\\@<>&#%$`*_~":
        text = text.replace(c, "\\" + c)
    return text


def page(found):
    out = ["/** @page calendars The shipped calendars", "",
           "Every calendar and market `vok::calendars::find()` knows, with the laws and notices"
           " its definition follows. Read from the definition files at build time.", ""]
    for r in rows(found):
        out.append(f"@section cal_{r['code'].replace('-', '_')} {r['code']}: "
                   f"{doxygen_text(r['title'])}")
        out.append("")
        out.append(doxygen_text(
            f"{r['kind'].capitalize()}; weekend {r['weekend']}; recorded from {r['since']};"
            f" reach {r['reach']}" + (f"; time zone {r['zone']}" if r["zone"] else "") + "."))
        out.append("")
        for s in r["sources"]:
            out.append(f"- {doxygen_text(s)}")
        out.append("")
    out.append("*/")
    return "\n".join(out) + "\n"


def with_table(readme, table):
    text = readme.read_text()
    if BEGIN not in text or END not in text:
        sys.exit(f"{readme}: no {BEGIN} ... {END} markers")
    head, rest = text.split(BEGIN, 1)
    _, tail = rest.split(END, 1)
    return f"{head}{BEGIN}\n{table}{END}{tail}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    group = parser.add_mutually_exclusive_group()
    group.add_argument("--readme", type=pathlib.Path)
    group.add_argument("--check", type=pathlib.Path)
    group.add_argument("--page", type=pathlib.Path)
    args = parser.parse_args()
    found = definitions()
    if args.readme:
        args.readme.write_text(with_table(args.readme, markdown(found)))
    elif args.check:
        if args.check.read_text() != with_table(args.check, markdown(found)):
            sys.exit(f"{args.check}: the table of calendars is not the definition files'; run "
                     f"tools/calendar_table.py --readme {args.check}")
    elif args.page:
        args.page.write_text(page(found))
    else:
        sys.stdout.write(markdown(found))


if __name__ == "__main__":
    main()
