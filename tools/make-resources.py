#!/usr/bin/python3
"""Draws the program's icon (resources/tarnwick.png) and hand pointer
(resources/Hand-m.cur). Pure Python, no image library needed."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")


def png(width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples."""
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon_pixels(size=48):
    """A speech bubble with three dots, in the program's blue."""
    blue, white, clear = (30, 90, 200, 255), (255, 255, 255, 255), (0, 0, 0, 0)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            inside = 4 <= x < size - 4 and 6 <= y < size - 14
            # rounded corners
            for cx, cy in ((8, 10), (size - 9, 10), (8, size - 18), (size - 9, size - 18)):
                if (x < 8 or x >= size - 8) and (y < 10 or y >= size - 18):
                    if (x - cx) ** 2 + (y - cy) ** 2 > 16 and abs(x - cx) <= 4 and abs(y - cy) <= 4:
                        inside = False
            tail = size - 14 <= y < size - 5 and 12 <= x < 12 + (size - 5 - y)
            colour = blue if inside or tail else clear
            for dx in (14, 24, 34):
                if inside and (x - dx) ** 2 + (y - (size // 2 - 4)) ** 2 <= 9:
                    colour = white
            row.append(colour)
        rows.append(row)
    return rows


HAND = [
    "......XX........",
    ".....X..X.......",
    ".....X..X.......",
    ".....X..X.......",
    ".....X..XXX.....",
    ".....X..X..XXX..",
    ".XX..X..X..X..X.",
    "X..X.X........X.",
    "X...XX........X.",
    ".X............X.",
    "..X...........X.",
    "..X..........X..",
    "...X.........X..",
    "....X.......X...",
    ".....X......X...",
    ".....XXXXXXXX...",
]


def hand_cursor():
    """A 32x32 Windows cursor file (ICO layout with a hot spot) holding a hand."""
    size = 32
    grid = [["." for _ in range(size)] for _ in range(size)]
    for y, line in enumerate(HAND):
        for x, ch in enumerate(line):
            grid[y * 2][x * 2] = grid[y * 2][x * 2 + 1] = ch
            grid[y * 2 + 1][x * 2] = grid[y * 2 + 1][x * 2 + 1] = ch
    # Fill the inside of the hand white, line by line between its outline.
    for row in grid:
        xs = [i for i, c in enumerate(row) if c == "X"]
        if len(xs) >= 2:
            for i in range(xs[0], xs[-1] + 1):
                if row[i] == ".":
                    row[i] = "w"
    xor = b""
    for y in range(size - 1, -1, -1):  # bottom-up rows, BGRA
        for x in range(size):
            c = grid[y][x]
            xor += {"X": b"\0\0\0\xff", "w": b"\xff\xff\xff\xff"}.get(c, b"\0\0\0\0")
    and_mask = b""
    for y in range(size - 1, -1, -1):
        bits = 0
        for x in range(size):
            if grid[y][x] == ".":
                bits |= 1 << (31 - x)
        and_mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    hot_x, hot_y = 13, 0
    directory = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, hot_x, hot_y,
                                                            len(image), 6 + 16)
    return directory + image


def main():
    os.makedirs(OUT, exist_ok=True)
    pixels = icon_pixels()
    with open(os.path.join(OUT, "tarnwick.png"), "wb") as f:
        f.write(png(len(pixels[0]), len(pixels), pixels))
    with open(os.path.join(OUT, "Hand-m.cur"), "wb") as f:
        f.write(hand_cursor())


if __name__ == "__main__":
    main()
