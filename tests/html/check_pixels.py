#!/usr/bin/python3
"""Checks a screenshot of a report's bar, pixel by pixel:

    check_pixels.py SHOT.png REPORT.html SIZE header=S:E image=S:E gap=S:E overlap=S:E

SIZE is the file's length in bytes and S:E the bytes [S, E) of each part; the
bar is 1000 pixels wide. The colours are read from the report's own style and
hatch pattern. The bar is found as the row with the longest run of the image
colour, which is the image range. Then: the header's colour at the left end
and nowhere just before it, red where the overlap is, and the hatch (both of
its colours, and little else) where the gap is. Prints what it saw; exits 0
when every check holds, 1 otherwise."""
import re
import sys

from PIL import Image

BAR_WIDTH = 1000


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def near(pixel, wanted, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, wanted))


def main():
    shot, report, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    parts = {}
    for arg in sys.argv[4:]:
        name, span = arg.split("=")
        start, end = span.split(":")
        parts[name] = (int(start) * BAR_WIDTH / size, int(end) * BAR_WIDTH / size)
    style = open(report, encoding="utf-8").read()
    fills = dict(re.findall(r"\.(k[a-z])\{fill:(#[0-9a-f]{6})\}", style))
    header, image, overlap = colour(fills["kh"]), colour(fills["kd"]), colour(fills["kx"])
    hatch = [colour(c) for c in re.findall(r'<pattern id="hatch".*?fill="(#[0-9a-f]{6})".*?fill="(#[0-9a-f]{6})"',
                                            style, re.S)[0]]

    picture = Image.open(shot).convert("RGB")
    width, height = picture.size
    pixels = picture.load()
    best = (0, 0, 0)  # run length, row, first column
    for y in range(height):
        run = 0
        for x in range(width):
            run = run + 1 if near(pixels[x, y], image, 2) else 0
            if run > best[0]:
                best = (run, y, x - run + 1)
    run, y, first = best
    image_start, image_end = parts["image"]
    left = round(first - image_start)
    print(f"bar row {y}, left end at x={left}, image run {run} px")
    failures = []
    if abs(run - (image_end - image_start)) > 2:
        failures.append(f"image run of {run} px, expected {image_end - image_start:.0f}")

    def share(span, wanted, tolerance=24):
        xs = range(left + int(span[0]) + 1, left + int(span[1]) - 1)
        return sum(near(pixels[x, y], wanted, tolerance) for x in xs) / max(1, len(xs))

    if not all(near(pixels[left + x, y], header, 2) for x in range(int(parts["header"][1]) - 1)):
        failures.append("no header colour at the left end")
    if near(pixels[left - 2, y], header):
        failures.append("header colour before the left end")
    red = share(parts["overlap"], overlap, 8)
    if not (overlap[0] > 200 and overlap[1] < 60 and overlap[2] < 60) or red < 0.95:
        failures.append(f"overlap not red: {red:.0%} of it is {fills['kx']}")
    light, dark = share(parts["gap"], hatch[0], 40), share(parts["gap"], hatch[1], 40)
    print(f"overlap {red:.0%} red; gap {light:.0%} light and {dark:.0%} dark hatch")
    if light < 0.2 or dark < 0.2 or light + dark < 0.8:
        failures.append("no hatch where the gap is")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
