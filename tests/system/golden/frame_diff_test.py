#!/usr/bin/env python3
"""scripts/frame-diff on four tiny dumps: each case changes one pixel of the
new program, and the classification must put it on an arc or elsewhere."""

import os
import subprocess
import sys
import tempfile
import unittest

FRAME_DIFF = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "scripts", "frame-diff")
WIDTH, HEIGHT = 6, 4
WHITE, RED, GREY, BLUE = b"\xff\xff\xff", b"\xfc\x00\x00", b"\x68\x68\x68", b"\x00\x00\xfc"
# Lines and text of both programs; the arc pixel (1, 1) is drawn over them.
BARE = {(4, 2): GREY, (5, 2): GREY}
ARC = (1, 1)


def ppm(pixels):
    body = b"".join(pixels.get((x, y), WHITE) for y in range(HEIGHT) for x in range(WIDTH))
    return b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT) + body


def write_dump(folder, pixels):
    os.makedirs(folder)
    with open(os.path.join(folder, "F.ppm"), "wb") as f:
        f.write(ppm(pixels))
    subprocess.run(["/usr/bin/convert", os.path.join(folder, "F.ppm"), os.path.join(folder, "F.gif")], check=True)
    with open(os.path.join(folder, "frames.fnv"), "w") as f:
        f.write("F.ppm 1\nF.gif 2\n")


# name, pixels the new program changes with arcs, the same without arcs,
# expected (differing, on arcs, elsewhere, bare, gif differing, gif elsewhere), exit status
CASES = [
    ("same pictures", {}, {}, (0, 0, 0, 0, 0, 0), 0),
    ("arc pixel in another colour", {ARC: BLUE}, {}, (1, 1, 0, 0, 1, 0), 0),
    ("arc one pixel further out", {ARC: WHITE, (0, 1): RED}, {}, (2, 2, 0, 0, 2, 0), 0),
    ("line pixel off an arc", {(4, 2): WHITE}, {(4, 2): WHITE}, (1, 0, 1, 1, 1, 1), 1),
    ("text pixel hidden under the arc", {}, {ARC: GREY}, (0, 0, 0, 1, 0, 0), 1),
]


class FrameDiffTest(unittest.TestCase):
    def test_cases(self):
        for name, changed, changed_bare, counts, status in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                old_bare = dict(BARE)
                old = {**BARE, ARC: RED}
                dirs = [os.path.join(work, d) for d in ("old", "old-bare", "new", "new-bare")]
                for folder, pixels in zip(dirs, (old, old_bare, {**old, **changed}, {**old_bare, **changed_bare})):
                    write_dump(folder, pixels)
                run = subprocess.run([sys.executable, FRAME_DIFF] + dirs + [work], capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stderr)
                with open(os.path.join(work, "frames.txt")) as f:
                    row = next(line for line in f if line.startswith("F "))
                self.assertEqual(tuple(int(v) for v in row.split()[1:7]), counts)
                with open(os.path.join(work, "frames.fnv")) as f:
                    table = [line.split() for line in f if not line.startswith("#")]
                self.assertEqual(table[0], ["file", "qt", "qt-noarcs", "new", "arc-pixels"])
                self.assertEqual([r[0] for r in table[1:]], ["F.gif", "F.ppm"])
                self.assertEqual(int(table[2][4]), counts[0])


if __name__ == "__main__":
    unittest.main()
