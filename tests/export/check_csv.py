#!/usr/bin/env python3
"""Reads the export tool's CSV with Python's csv module, as a spreadsheet with
German settings would, and checks every row against the orbit model computed
here afresh: the Earth on the unit circle, the planet on its circle shifted by
the eccentricity and tilted about the x axis, both starting at 90 degrees.
LibreOffice's import dialog takes tab, comma and semicolon as separators at
once; split with the semicolon and any of the others, the table must be the
same.

Usage: check_csv.py FILE PLANET ECCENTRIC INCLINED DAYS
  PLANET is mars or venus; ECCENTRIC and INCLINED are 0 or 1.
"""
import csv
import math
import sys

# Semi-major axis (AU), eccentricity, inclination (degrees) of the two planets.
PLANETS = {"mars": (1.523, 0.0934, 1.85), "venus": (0.723, 0.0068, 3.395)}
HEADER = ["Tag", "Länge λ (Grad)", "Breite β (Grad)", "Abstand Erde–Planet (AE)", "Elongation (Grad)", "rückläufig"]


def model(a, offset, incl, t):
    """Longitude, latitude (degrees), distance and elongation at t years."""
    e = 2 * math.pi * t + math.pi / 2
    p = 2 * math.pi * a ** -1.5 * t + math.pi / 2
    ex, ey = math.cos(e), math.sin(e)
    px, py = a * math.cos(p) + offset, a * math.sin(p)
    dx, dy, dz = px - ex, py * math.cos(incl), py * math.sin(incl)
    dy -= ey
    dist = math.sqrt(dx * dx + dy * dy + dz * dz)
    lon = math.degrees(math.atan2(dy, dx)) % 360
    lat = math.degrees(math.asin(dz / dist))
    cos_el = (-ex * dx - ey * dy) / dist
    return lon, lat, dist, math.degrees(math.acos(max(-1.0, min(1.0, cos_el))))


def split_rows(text, separators):
    """Splits as a spreadsheet's import with several separators does: a field
    that begins with a quote runs to the closing quote, "" inside it being one
    quote; any separator outside quotes ends a field."""
    rows = []
    for line in text.split("\r\n")[:-1]:
        fields, i = [], 0
        while True:
            if line.startswith('"', i):
                field, i = "", i + 1
                while True:
                    end = line.index('"', i)
                    field += line[i:end]
                    if line.startswith('"', end + 1):
                        field, i = field + '"', end + 2
                    else:
                        i = end + 1
                        break
                assert i == len(line) or line[i] in separators, ("text after a closing quote", line)
            else:
                end = min([line.find(c, i) for c in separators if c in line[i:]] or [len(line)])
                field, i = line[i:end], end
            fields.append(field)
            if i == len(line):
                break
            i += 1
        rows.append(fields)
    return rows


def number(text):
    if "." in text:
        raise ValueError("decimal point instead of comma: " + text)
    return float(text.replace(",", "."))


def main():
    path, planet, eccentric, inclined, days = sys.argv[1:6]
    a, ecc, incl_deg = PLANETS[planet]
    offset = a * ecc if eccentric == "1" else 0.0
    incl = math.radians(incl_deg) if inclined == "1" else 0.0
    with open(path, "rb") as f:
        raw = f.read()
    assert raw.startswith(b"\xef\xbb\xbf"), "no UTF-8 byte-order mark"
    with open(path, newline="", encoding="utf-8-sig") as f:
        rows = list(csv.reader(f, delimiter=";"))
    # Unquoted, a decimal comma would be cut where a comma separates too.
    assert split_rows("1,5;2,5\r\n", ";,") == [["1", "5", "2", "5"]]
    text = raw.decode("utf-8-sig")
    for separators in (";", ";,", ";\t", ";,\t"):
        assert split_rows(text, separators) == rows, ("another table when split at", separators)
    assert rows[0] == HEADER, rows[0]
    body = rows[1:]
    expected_rows = int(days) // 3 + 1
    assert len(body) == expected_rows, (len(body), expected_rows)
    backwards = 0
    for k, row in enumerate(body):
        assert len(row) == 6, row
        day, lon, lat, dist, elong = (number(c) for c in row[:5])
        assert abs(day - 3 * k) < 0.005, (k, day)
        want = model(a, offset, incl, day / 365.25)
        for got, exp, tol, what in zip((lon, lat, dist, elong), want, (1e-4, 1e-4, 1e-4, 1e-4),
                                       ("longitude", "latitude", "distance", "elongation")):
            diff = got - exp
            if what == "longitude":
                diff = (diff + 180) % 360 - 180
            assert abs(diff) <= tol, (k, what, got, exp)
        assert row[5] in ("ja", "nein"), row[5]
        # Backwards while the model's longitude shrinks (a minute either side).
        t, h = day / 365.25, 1 / (365.25 * 1440)
        rate = (model(a, offset, incl, t + h)[0] - model(a, offset, incl, t - h)[0] + 180) % 360 - 180
        if abs(rate) > 1e-7:
            assert (rate < 0) == (row[5] == "ja"), (k, rate, row[5])
        backwards += row[5] == "ja"
    assert 0 < backwards < len(body), backwards
    print(f"{path}: {len(body)} rows agree with the model, {backwards} retrograde")


if __name__ == "__main__":
    main()
