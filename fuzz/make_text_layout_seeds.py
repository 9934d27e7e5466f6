#!/usr/bin/env python3
"""Writes the seeds of the text_layout fuzz corpus (tests/corpus/text_layout/).

Each seed follows the byte layout that fuzz/fuzz_text_layout.cpp reads: flags, family, size,
alignment, four margins, anchor, outlines, width, line height, zoom, field transform, the
characters and three attribute ranges, then points and edits.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "corpus", "text_layout")


def u16(v):
    return struct.pack("<H", v & 0xFFFF)


def s16(v):
    return struct.pack("<h", v)


def seed(flags, family, size, align, text, polys=(), width=600, angle=0, run_angle=0):
    b = bytes([flags, family, size - 4, align, 25, 25, 0, 0]) + s16(250) + s16(500)
    if flags & 1:
        b += bytes([len(polys) - 1])
        for pts in polys:
            b += bytes([len(pts) - 3])
            for x, y in pts:
                b += s16(x * 4) + s16(y * 4)
    b += u16(width) + u16(150) + u16(1750) + u16(750)
    b += s16(angle // 100) + u16(8000) + u16(8000) + s16(0)
    b += bytes([len(text)]) + text.encode("latin-1")
    for start in (0, 3, 6):
        b += bytes([1, 12 - 4 + start, start & 1, start % 3]) + s16(10) + s16(0)
        b += s16(run_angle // 100) + s16(0) + u16(8000) + bytes([start, 4])
    b += s16(100) * 8 + bytes([3, 5, 7, 2])
    return b


SEEDS = {
    "plain": seed(0, 0, 12, 0, "Lorem ipsum dolor sit amet"),
    "fixed_width": seed(2, 0, 12, 0, "mmm mmm mmm mmm mmm", width=600),
    "justified": seed(2 | 4, 1, 10, 3, "aa bb cc dd ee ff\n\ngg hh", width=900),
    "polygon": seed(1 | 64, 2, 14, 1, "a word in a triangle of text",
                    polys=[[(0, 0), (2000, 0), (1000, 1500)]]),
    "two_outlines": seed(1 | 128, 0, 24, 2, "left and right outlines",
                         polys=[[(0, 0), (800, 0), (800, 900), (0, 900)],
                                [(1000, 0), (1800, 0), (1800, 900), (1000, 900)]]),
    "turned": seed(2 | 8 | 16 | 32, 3, 18, 0, "turned and zoomed", angle=300000,
                   run_angle=150000),
}

os.makedirs(OUT, exist_ok=True)
for name, data in SEEDS.items():
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)
