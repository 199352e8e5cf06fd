#!/usr/bin/env python3
"""Draws the title bar's traffic-light pictures (close, minimise, maximise; normal, hovered and
pushed) into qml/Tessella/Image as 24 by 24 PNG files, shown at 12 by 12. The hovered and pushed
pictures carry the button's symbol; the pushed ones are darker."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 24
SAMPLES = 4

BUTTONS = {
    # name: (fill, rim, symbol colour)
    "close": ((0xFF, 0x5F, 0x57), (0xE2, 0x46, 0x3F), (0x4D, 0x00, 0x00)),
    "min": ((0xFE, 0xBC, 0x2E), (0xE1, 0xA1, 0x16), (0x99, 0x57, 0x00)),
    "max": ((0x28, 0xC8, 0x40), (0x1A, 0xAB, 0x29), (0x00, 0x65, 0x00)),
}


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def in_triangle(px, py, a, b, c):
    def side(p1, p2):
        return (px - p2[0]) * (p1[1] - p2[1]) - (p1[0] - p2[0]) * (py - p2[1])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def on_symbol(name, x, y):
    c = SIZE / 2
    if name == "close":
        r = 4.2
        return min(segment_distance(x, y, c - r, c - r, c + r, c + r),
                   segment_distance(x, y, c - r, c + r, c + r, c - r)) <= 1.1
    if name == "min":
        return segment_distance(x, y, c - 5, c, c + 5, c) <= 1.1
    # Full screen: two triangles pointing to opposite corners.
    return (in_triangle(x, y, (c - 5.5, c - 5.5), (c + 2, c - 5.5), (c - 5.5, c + 2))
            or in_triangle(x, y, (c + 5.5, c + 5.5), (c - 2, c + 5.5), (c + 5.5, c - 2)))


def pixel(name, look, x, y):
    fill, rim, ink = BUTTONS[name]
    if look == "pushed":
        fill = tuple(int(v * 0.8) for v in fill)
        rim = tuple(int(v * 0.8) for v in rim)
    acc = [0.0, 0.0, 0.0, 0.0]
    c = SIZE / 2
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            px = x + (sx + 0.5) / SAMPLES
            py = y + (sy + 0.5) / SAMPLES
            d = math.hypot(px - c, py - c)
            if d > c - 0.5:
                continue
            colour = rim if d > c - 1.5 else fill
            if look != "normal" and on_symbol(name, px, py):
                colour = ink
            for i in range(3):
                acc[i] += colour[i]
            acc[3] += 1
    if acc[3] == 0:
        return (0, 0, 0, 0)
    n = acc[3]
    return (round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / SAMPLES ** 2))


def png(rows):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "qml/Tessella/Image"
    out.mkdir(parents=True, exist_ok=True)
    for name in BUTTONS:
        for look, suffix in (("normal", "normal"), ("hovered", "hovered"), ("pushed", "pushed")):
            rows = [[pixel(name, look, x, y) for x in range(SIZE)] for y in range(SIZE)]
            (out / f"btn_{name}_{suffix}.png").write_bytes(png(rows))


if __name__ == "__main__":
    main()
