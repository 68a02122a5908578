#!/usr/bin/python3
"""Draws the program's hand pointer (resources/Hand-m.cur); the icon is drawn
as SVG and rendered by tools/make-icons.sh. Pure Python, no image library needed."""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "resources")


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
    with open(os.path.join(OUT, "Hand-m.cur"), "wb") as f:
        f.write(hand_cursor())


if __name__ == "__main__":
    main()
