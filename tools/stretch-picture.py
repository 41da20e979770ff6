#!/usr/bin/env python3
"""Stretches a PNG to a new size by repeating pixels and rows (nearest neighbour), so that the
320x200 show is seen at the 4:3 shape its window gives it, with every pixel kept sharp.
Usage: tools/stretch-picture.py IN.png OUT.png WIDTH HEIGHT"""
import sys

import png_rgba


def stretch(rows, width, channels, new_width, new_height):
    columns = [(x * width // new_width) * channels for x in range(new_width)]
    out = []
    for y in range(new_height):
        row = rows[y * len(rows) // new_height]
        out.append(b"".join(row[c:c + channels] for c in columns))
    return out


def main():
    source, target, new_width, new_height = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
    width, rows, channels = png_rgba.read(source)
    png_rgba.write(target, new_width, stretch(rows, width, channels, new_width, new_height), channels)


if __name__ == "__main__":
    main()
