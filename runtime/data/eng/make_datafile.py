#!/usr/bin/env python3
"""Writes datafile.dat, the fill pattern glom file of the English language folder.

Glom file: a decimal member count and a newline, one "name size" line a member, then the members
back to back. A pattern member is two zero bytes, width and height as 16-bit little-endian
numbers, then height rows of (width + 7) / 8 bytes with the leftmost pixel in the least
significant bit. The tiles are the project's own 8 x 8 designs: pattern 1 is empty, pattern 5
solid, each grey sets its share of the 64 pixels in an ordered-dither order, and the rest are
hatches. The result is committed; the build never runs this.
"""
import os

# Bayer order of an 8 x 8 tile: a grey of n/64 sets the pixels whose rank is below n.
BAYER = [
    [0, 32, 8, 40, 2, 34, 10, 42], [48, 16, 56, 24, 50, 18, 58, 26],
    [12, 44, 4, 36, 14, 46, 6, 38], [60, 28, 52, 20, 62, 30, 54, 22],
    [3, 35, 11, 43, 1, 33, 9, 41], [51, 19, 59, 27, 49, 17, 57, 25],
    [15, 47, 7, 39, 13, 45, 5, 37], [63, 31, 55, 23, 61, 29, 53, 21],
]

def grey(n):
    return lambda x, y: BAYER[y][x] < n

HATCHES = {
    6: lambda x, y: y % 4 == 0,                      # horizontal lines
    7: lambda x, y: x % 4 == 0,                      # vertical lines
    8: lambda x, y: (x + y) % 4 == 0,                # rising diagonals
    9: lambda x, y: (x - y) % 4 == 0,                # falling diagonals
    10: lambda x, y: x % 4 == 0 or y % 4 == 0,       # grid
    12: lambda x, y: (x + y) % 4 == 0 or (x - y) % 4 == 0,  # diagonal grid
    15: lambda x, y: y % 8 == 0,
    16: lambda x, y: x % 8 == 0,
    17: lambda x, y: (x + y) % 8 == 0,
    18: lambda x, y: (x - y) % 8 == 0,
    19: lambda x, y: x % 8 == 0 or y % 8 == 0,
    20: lambda x, y: (x + y) % 8 == 0 or (x - y) % 8 == 0,
    21: lambda x, y: y % 2 == 0,
    23: lambda x, y: x % 2 == 0,
    24: lambda x, y: (x // 4 + y // 4) % 2 == 0,     # checks
    25: lambda x, y: (x // 2 + y // 2) % 2 == 0,
    26: lambda x, y: x % 4 < 2 and y % 4 < 2,        # dots
}

TILES = {0: lambda x, y: False, 1: lambda x, y: False, 5: lambda x, y: True,
         13: grey(8), 2: grey(16), 11: grey(24), 3: grey(32), 22: grey(40), 4: grey(48),
         14: grey(56)}
TILES.update(HATCHES)

# Member names by pattern id, as the rasteriser's table has them (ids 0 and 1 share a tile).
MEMBERS = {0: "gp_fffa.im", 1: "gp_fffa.im", 13: "gp_fffrm.im", 2: "gp_fffb.im",
           11: "gp_fffrk.im", 3: "gp_fffc.im", 22: "gp_fffrv.im", 4: "gp_fffd.im",
           14: "gp_fffrn.im", 5: "gp_fffe.im", 6: "gp_fffrf.im", 7: "gp_fffrg.im",
           8: "gp_fffrh.im", 9: "gp_fffri.im", 10: "gp_fffrj.im", 21: "gp_fffru.im",
           12: "gp_fffrl.im", 19: "gp_fffrs.im", 20: "gp_fffrt.im", 23: "gp_fffrw.im",
           24: "gp_fffrx.im", 15: "gp_fffro.im", 16: "gp_fffrp.im", 18: "gp_fffrr.im",
           17: "gp_fffrq.im", 25: "gp_fffry.im", 26: "gp_fffrz.im"}

def member(tile, size=8):
    out = bytearray([0, 0, size & 0xFF, size >> 8, size & 0xFF, size >> 8])
    for y in range(size):
        row = [0] * ((size + 7) // 8)
        for x in range(size):
            if tile(x, y):
                row[x // 8] |= 1 << (x % 8)
        out += bytes(row)
    return bytes(out)

def main():
    names, blobs = [], []
    for pid, name in sorted(MEMBERS.items()):
        if name in names:
            continue
        names.append(name)
        blobs.append(member(TILES[pid]))
    head = "%d\n" % len(names) + "".join("%s %d\n" % (n, len(b)) for n, b in zip(names, blobs))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "datafile.dat")
    with open(path, "wb") as f:
        f.write(head.encode("ascii"))
        for b in blobs:
            f.write(b)

if __name__ == "__main__":
    main()
