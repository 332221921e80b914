#!/usr/bin/env python3
"""Reads the real sky's CSV with Python's csv module, as a spreadsheet with
German settings would, and its star chart with an XML parser.

Usage: check_sky_files.py csv FILE FIRST LAST LOOPS
         FIRST, LAST: the dates of the first and last rows (TT.MM.JJJJ);
         LOOPS: for each loop RETROGRADE-DIRECT, comma-separated: the days
         on which the planet turns backwards and forwards again, as the
         table dates its stationary points.
       check_sky_files.py svg FILE [--worksheet]
"""
import csv
import datetime
import os
import sys
import xml.etree.ElementTree as ET

HEADER = ["Datum (0 Uhr UT)", "Länge λ (Grad)", "Breite β (Grad)", "Abstand Erde–Planet (AE)",
          "Elongation (Grad)", "rückläufig"]
SVG = "{http://www.w3.org/2000/svg}"


def fail(message):
    print(message)
    sys.exit(1)


def date(text):
    return datetime.datetime.strptime(text, "%d.%m.%Y").date()


def number(text):
    if "." in text:
        fail("decimal point instead of comma: " + text)
    return float(text.replace(",", "."))


def check_csv(path, first, last, loops):
    with open(path, "rb") as f:
        raw = f.read()
    if not raw.startswith(b"\xef\xbb\xbf"):
        fail("no byte-order mark")
    text = raw.decode("utf-8-sig")
    rows = list(csv.reader(text.splitlines(), delimiter=";"))
    # The same table whatever else a spreadsheet's import splits at.
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from check_csv import split_rows
    for separators in (";", ";,", ";\t", ";,\t"):
        if split_rows(text, separators) != rows:
            fail("another table when split at %r" % separators)
    if rows[0] != HEADER:
        fail("header: %r" % rows[0])
    days = [date(r[0]) for r in rows[1:]]
    if days[0] != date(first) or days[-1] != date(last):
        fail("span %s .. %s" % (days[0], days[-1]))
    if any((b - a).days != 1 for a, b in zip(days, days[1:])):
        fail("the days are not consecutive")
    backwards = [r[5] == "ja" for r in rows[1:]]
    for r in rows[1:]:
        lon, lat, dist, elong = (number(v) for v in r[1:5])
        if not (0 <= lon < 360 and -10 < lat < 10 and 0.2 < dist < 2.7 and 0 <= elong <= 180):
            fail("implausible row %r" % r)
        if r[5] not in ("ja", "nein"):
            fail("rückläufig is %r" % r[5])
    # Backwards exactly from the day after a first turn to the day of the second.
    turns = [tuple(date(t) for t in loop.split("-")) for loop in loops.split(",")]
    expected = [any(a < d <= b for a, b in turns) for d in days]
    if backwards != expected:
        wrong = [d for d, b, e in zip(days, backwards, expected) if b != e]
        fail("retrograde days differ on %s" % wrong[:5])
    # Longitude falls while retrograde, rises otherwise (away from the turns,
    # where a day's step holds some of either).
    lons = [number(r[1]) for r in rows[1:]]
    for k in range(1, len(lons) - 1):
        if backwards[k - 1] == backwards[k] == backwards[k + 1]:
            step = (lons[k + 1] - lons[k - 1] + 180) % 360 - 180
            if (step < 0) != backwards[k]:
                fail("longitude moves the wrong way on %s" % days[k])


def check_svg(path, worksheet):
    root = ET.parse(path).getroot()
    if root.tag != SVG + "svg":
        fail("root element " + root.tag)
    width, height = int(root.get("width")), int(root.get("height"))
    if not (400 <= width <= 1280 and 300 <= height <= 1024):
        fail("size %dx%d" % (width, height))
    circles = root.iter(SVG + "circle")
    stars = [c for c in circles if c.get("class") == "stern"]
    if len(stars) < 10:
        fail("only %d stars" % len(stars))
    for s in stars:
        if s.find(SVG + "title") is None or not s.find(SVG + "title").text.endswith(" mag"):
            fail("a star without its tooltip")
        x, y = float(s.get("cx")), float(s.get("cy"))
        if not (0 <= x <= width and 0 <= y <= height):
            fail("a star off the chart")
    paths = [p for p in root.iter(SVG + "polyline") if p.get("class") == "bahn"]
    if worksheet == bool(paths):
        fail("worksheet %s, path lines %d" % (worksheet, len(paths)))
    texts = " ".join(t.text or "" for t in root.iter(SVG + "text"))
    for word in ["Ekliptik", "ekliptikale Länge"] + ([] if worksheet else ["Stillstand"]):
        if word not in texts:
            fail("no " + word)


def main():
    if sys.argv[1] == "csv":
        check_csv(*sys.argv[2:6])
    else:
        check_svg(sys.argv[2], "--worksheet" in sys.argv[3:])


main()
