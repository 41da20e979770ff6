#!/usr/bin/env python3
"""Draws the PNG icons: 16, 32 and 48 pixels by hand on the pixel grid (scaling the SVG down blurs
the stars and the frame away), 256 pixels from the SVG, whose shapes all fall on that grid.
Usage: tools/draw-icons.py [OUT-DIR [SIZE...]]  (default docs/desktop, all four; writes lumenwatch-SIZE.png)"""
import os
import subprocess
import sys

import png_rgba

COLOURS = {
    ".": (0, 0, 0, 0),
    "B": (0x00, 0x00, 0xAA, 0xFF),  # the clock's blue surround
    "G": (0x55, 0xFF, 0x55, 0xFF),  # the star window's frame
    "K": (0x00, 0x00, 0x00, 0xFF),
    "W": (0xFF, 0xFF, 0xFF, 0xFF),  # a bright star
    "w": (0xAA, 0xAA, 0xAA, 0xFF),  # a dim star
    "R": (0xAA, 0x00, 0x00, 0xFF),  # the readout's border
    "r": (0xFF, 0x55, 0x55, 0xFF),  # the readout
}

ICON_16 = """
................
.BBBBBBBBBBBBBB.
BGGGGGGGGGGGGGGB
BGKKKKKKKKKKKKGB
BGKWKKKKKKKKWKGB
BGKKKKKwKKKKKKGB
BGKKKKKKKKKWKKGB
BGKKwKKKKKKKKKGB
BGGGGGGGGGGGGGGB
BBBBBBBBBBBBBBBB
BKKKKKKKKKKKKKKB
BKrrKrrKKrrKrrKB
BKrrKrrKKrrKrrKB
BKKKKKKKKKKKKKKB
.BBBBBBBBBBBBBB.
................
"""


class Canvas:
    """A square of colour letters, drawn on with inclusive rectangles."""

    def __init__(self, size):
        self.cells = [["."] * size for _ in range(size)]

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.cells[y][x] = colour

    def frame(self, x0, y0, x1, y1, width, colour):
        for i in range(width):
            self.rect(x0 + i, y0 + i, x1 - i, y0 + i, colour)
            self.rect(x0 + i, y1 - i, x1 - i, y1 - i, colour)
            self.rect(x0 + i, y0 + i, x0 + i, y1 - i, colour)
            self.rect(x1 - i, y0 + i, x1 - i, y1 - i, colour)

    def art(self):
        return "\n".join("".join(row) for row in self.cells)


def icon_32():
    c = Canvas(32)
    c.rect(1, 3, 30, 28, "B")
    for x, y in ((1, 3), (30, 3), (1, 28), (30, 28)):
        c.rect(x, y, x, y, ".")
    c.rect(4, 5, 27, 19, "K")
    c.frame(4, 5, 27, 19, 1, "G")
    for x, y, star in ((7, 8, "W"), (13, 11, "w"), (19, 7, "W"), (23, 13, "w"), (10, 15, "w"),
                       (16, 16, "W"), (25, 9, "w")):
        c.rect(x, y, x, y, star)
    c.rect(5, 21, 27, 27, "K")
    c.frame(5, 21, 27, 27, 1, "R")
    for x in (8, 12, 18, 22):
        c.rect(x, 23, x + 2, 25, "r")
    c.rect(16, 23, 16, 23, "r")
    c.rect(16, 25, 16, 25, "r")
    return c.art()


def icon_48():
    c = Canvas(48)
    c.rect(1, 4, 46, 43, "B")
    for x, y, dx, dy in ((1, 4, 1, 1), (46, 4, -1, 1), (1, 43, 1, -1), (46, 43, -1, -1)):
        for px, py in ((x, y), (x + dx, y), (x, y + dy)):
            c.rect(px, py, px, py, ".")
    c.rect(6, 8, 41, 29, "K")
    c.frame(6, 8, 41, 29, 2, "G")
    for x, y in ((10, 12), (28, 11), (25, 24)):
        c.rect(x, y, x + 1, y + 1, "W")
    for x, y in ((20, 16), (35, 20), (15, 23), (37, 13)):
        c.rect(x, y, x, y, "w")
    c.rect(7, 33, 40, 40, "K")
    c.frame(7, 33, 40, 40, 1, "R")
    for x in (12, 18, 26, 32):
        c.rect(x, 35, x + 3, 38, "r")
    c.rect(23, 35, 24, 35, "r")
    c.rect(23, 38, 24, 38, "r")
    return c.art()


def write_art(path, art):
    rows = [line for line in art.strip().split("\n")]
    pixels = [b"".join(bytes(COLOURS[ch]) for ch in row) for row in rows]
    png_rgba.write(path, len(rows[0]), pixels, 4)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "docs", "desktop")
    sizes = [int(size) for size in sys.argv[2:]] or [16, 32, 48, 256]
    drawn = {16: lambda: ICON_16, 32: icon_32, 48: icon_48}
    for size in sizes:
        path = os.path.join(out, f"lumenwatch-{size}.png")
        if size in drawn:
            write_art(path, drawn[size]())
        else:
            svg = os.path.join(here, "..", "docs", "desktop", "lumenwatch.svg")
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", path, svg], check=True)


if __name__ == "__main__":
    main()
