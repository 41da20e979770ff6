"""Whether a screen (a binary PPM) shows a PNG at a whole scale with its top left corner at X, Y.
Usage: shows_picture.py SCREEN.ppm PICTURE.png X Y SCALE; says the first row that differs."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import png_rgba  # noqa: E402


def screen(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, size, top, pixels = data.split(b"\n", 3)
    width, height = map(int, size.split())
    if magic != b"P6" or top != b"255":
        raise ValueError(f"{path}: not an 8-bit binary PPM")
    return width, height, pixels


def main(shot, picture, x, y, scale):
    screen_w, screen_h, pixels = screen(shot)
    width, rows, channels = png_rgba.read(picture)
    if x + width * scale > screen_w or y + len(rows) * scale > screen_h:
        return f"the picture at {x},{y} x{scale} does not fit the {screen_w}x{screen_h} screen"
    for row_index, row in enumerate(rows):
        rgb = b"".join(row[i:i + 3] * scale for i in range(0, len(row), channels))
        for dy in range(scale):
            start = ((y + row_index * scale + dy) * screen_w + x) * 3
            if pixels[start:start + len(rgb)] != rgb:
                return f"picture row {row_index} differs on the screen"
    return None


if __name__ == "__main__":
    problem = main(sys.argv[1], sys.argv[2], *map(int, sys.argv[3:6]))
    if problem:
        print(problem)
    sys.exit(1 if problem else 0)
