#!/usr/bin/python3
"""The API reference as a reader finds things in it, from Doxygen's XML and HTML:

- the first page links every installed header, each with a line on what it is for;
- every header (the file list) and every declaration has a brief, and no summary row of the
  HTML is without one;
- examples are set as code: no "==" in running text;
- the search box is there;
- the examples page shows each worked example of docs/examples as code.

A header, declaration or example added later fails here, naming what to write and where.
Usage: docs_check.py DOCS_DIR INCLUDE_DIR EXAMPLES_DIR
"""

import html
import pathlib
import re
import sys
import xml.etree.ElementTree as ET

docs, include, examples = (pathlib.Path(a) for a in sys.argv[1:])
html_dir, xml_dir = docs / "html", docs / "xml"
problems = []


def text(element):
    return "".join(element.itertext()).strip() if element is not None else ""


def running_text(element):
    """The text of a description outside code and inline code."""
    if element is None:
        return ""
    out = [element.text or ""]
    for child in element:
        if child.tag not in ("programlisting", "computeroutput", "verbatim"):
            out.append(running_text(child))
        out.append(child.tail or "")
    return "".join(out)


headers = sorted(str(p.relative_to(include)) for p in include.rglob("*.h"))
files = {}  # installed path -> file compound
compounds = []
for path in xml_dir.glob("*.xml"):
    if path.name in ("index.xml", "Doxyfile.xml"):
        continue
    root = ET.parse(path).getroot()
    for compound in root.iter("compounddef"):
        location = compound.find("location")
        where = location.get("file", "") if location is not None else ""
        compounds.append((compound, where))
        if compound.get("kind") == "file":
            files[where] = compound

first_page = (html_dir / "index.html").read_text()
for header in headers:
    compound = files.get(header)
    if compound is None:
        problems.append(f"{header}: no page (a /// @file comment at its top)")
        continue
    if not text(compound.find("briefdescription")):
        problems.append(f"{header}: no brief in its @file comment (the file list's line)")
    link = f'href="{compound.get("id")}.html"'
    items = [i for i in re.findall(r"<li>(.*?)</li>", first_page, re.S) if link in i]
    if not items:
        problems.append(f"{header}: not on the first page: add it to @mainpage's list in vok16w.h")
    elif len(re.sub(r"<[^>]*>", "", items[0]).strip()) < len(header) + 10:
        problems.append(f"{header}: on the first page without a line on what it is for")

# Declarations of the installed headers: each has a brief, and no example runs into the prose.
for compound, where in compounds:
    kind = compound.get("kind")
    # Locations are relative to the include folder (STRIP_FROM_PATH); a namespace has many.
    if kind in ("page", "dir") or where not in headers and kind != "namespace":
        continue
    name = text(compound.find("compoundname"))
    if kind != "file" and not text(compound.find("briefdescription")):
        problems.append(f"{name} ({kind}): no brief")
    for member in compound.iter("memberdef"):
        location = member.find("location")
        if location is None or location.get("file", "") not in headers:
            continue
        if member.get("prot") == "private":  # not in the reference
            continue
        full = f"{name}::{text(member.find('name'))}" if kind != "file" else text(member.find("name"))
        brief = member.find("briefdescription")
        if not text(brief) or "==" in running_text(brief.find("para")):
            problems.append(f"{full} ({member.get('kind')}, {location.get('file')}"
                            f":{location.get('line')}): no brief (a sentence before any example)")
        for value in member.iter("enumvalue"):
            if not text(value.find("briefdescription")) and not text(value.find("detaileddescription")):
                problems.append(f"{full}::{text(value.find('name'))}: undocumented enumerator")
    for description in compound.iter():
        if description.tag in ("briefdescription", "detaileddescription"):
            for para in description.iter("para"):
                prose = running_text(para)
                if "==" in prose:
                    line = next(l for l in prose.splitlines() if "==" in l).strip()
                    problems.append(f"{name}: an example in running text, not set as code: {line}")

# The summary tables as the reader sees them: every row followed by its brief.
# (A folder's page lists its files without their briefs; the file list has them.)
for page in sorted(p for p in html_dir.glob("*.html") if not p.name.startswith("dir_")):
    rows = re.findall(r'<tr class="(memitem|memdesc):([^"]*)"', page.read_text())
    described = {key for kind, key in rows if kind == "memdesc"}
    bare = [key for kind, key in rows if kind == "memitem" and key not in described]
    if bare:
        problems.append(f"{page.name}: {len(bare)} summary rows without a brief")

if not (html_dir / "search" / "search.js").exists() or "searchBox" not in first_page:
    problems.append("no search box (SEARCHENGINE)")

page = html_dir / "examples.html"
if not page.exists():
    problems.append("no examples page (docs/examples.dox, @page examples)")
else:
    shown = html.unescape(re.sub(r"<[^>]*>", "", page.read_text()))
    for example in sorted(examples.iterdir()):
        if example.suffix not in (".cpp", ".py"):
            continue
        body = [l.strip() for l in example.read_text().splitlines() if l.strip()]
        if not all(line in shown for line in body[-5:]):
            problems.append(f"the examples page does not show {example.name} (@include it)")

for problem in problems:
    print("FAIL:", problem)
if problems:
    sys.exit(1)
print(f"API reference: {len(headers)} headers on the first page, every declaration with a brief,"
      " examples as code, a search, the examples page")
