"""The Windows icon file from the project's PNG icons, each kept as PNG inside (as Windows Vista and
later read them). Usage: make-ico.py OUT.ico ICON.png..."""
import struct
import sys

PNG_MAGIC = b"\x89PNG\r\n\x1a\n"
ICON_TYPE = 1
PLANES, BITS = 1, 32
HEADER_SIZE, ENTRY_SIZE = 6, 16


def size_of(png):
    if png[:8] != PNG_MAGIC:
        raise ValueError("not a PNG file")
    return struct.unpack(">II", png[16:24])


def main(out, paths):
    pictures = [open(p, "rb").read() for p in paths]
    offset = HEADER_SIZE + ENTRY_SIZE * len(pictures)
    head = struct.pack("<HHH", 0, ICON_TYPE, len(pictures))
    entries = b""
    for png in pictures:
        w, h = size_of(png)
        # 256 is written as 0.
        entries += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, PLANES, BITS, len(png), offset)
        offset += len(png)
    with open(out, "wb") as f:
        f.write(head + entries + b"".join(pictures))


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
