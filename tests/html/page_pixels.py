#!/usr/bin/python3
"""Reads a screenshot of a whole report by the colours of its style:

    page_pixels.py SHOT.png REPORT.html bars
        the number of bars drawn: bands of rows that hold a run of at least
        200 pixels of the image data's colour (class kd)
    page_pixels.py SHOT.png REPORT.html first CLASS
        the first row, from the top, that holds a pixel of CLASS's text colour
        (as ".v2{color:#c00000}" gives it), or -1

Prints the number and exits 0; exits 1 when the style lacks the colour."""
import re
import sys

from PIL import Image


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def near(pixel, wanted, tolerance):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, wanted))


def main():
    shot, report, mode = sys.argv[1], sys.argv[2], sys.argv[3]
    style = open(report, encoding="utf-8").read()
    picture = Image.open(shot).convert("RGB")
    width, height = picture.size
    pixels = picture.load()
    if mode == "bars":
        found = re.search(r"\.kd\{fill:(#[0-9a-f]{6})\}", style)
        if not found:
            return 1
        image = colour(found.group(1))
        bands, inside = 0, False
        for y in range(height):
            run = longest = 0
            for x in range(width):
                run = run + 1 if near(pixels[x, y], image, 2) else 0
                longest = max(longest, run)
            if longest >= 200 and not inside:
                bands += 1
            inside = longest >= 200
        print(bands)
        return 0
    found = re.search(r"\." + re.escape(sys.argv[4]) + r"\{color:(#[0-9a-f]{6})\}", style)
    if not found:
        return 1
    text = colour(found.group(1))
    # Text is drawn smoothed: its core pixels are the colour itself.
    for y in range(height):
        if any(near(pixels[x, y], text, 10) for x in range(width)):
            print(y)
            return 0
    print(-1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
