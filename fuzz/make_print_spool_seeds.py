#!/usr/bin/env python3
"""Writes the seeds of the print_spool fuzz corpus (tests/corpus/print_spool/).

Each seed is a print stream spool file written here from the record layouts of
docs/formats/print-stream.md, independently of the recording device: an empty
recording, a page of every drawing record, a text with two runs, an image of each
depth, and a few damaged files. Run it again when the layouts change.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "tests", "corpus", "print_spool")
PRELUDE = b"SE serial file V4\nstring 2\nstring 3\n"


class Spool:
    def __init__(self):
        self.b = bytearray(PRELUDE)

    def align(self):
        if len(self.b) % 2:
            self.b.append(0)

    def word(self, v):
        self.align()
        self.b += struct.pack(">H", v & 0xFFFF)

    def int(self, v):
        self.word((v >> 16) & 0xFFFF)
        self.word(v & 0xFFFF)

    def block(self, data):
        self.b += data

    def counted(self, text):
        self.int(len(text))
        self.b += text

    def end(self):
        self.word(0xFFFF)

    def page(self, w=8500, h=11000, landscape=0, left=500):
        self.word(1)
        self.word(landscape)
        for v in (w, h, left, 0, 0, 0):
            self.int(v)
        self.block(bytes(32))
        for v in (0, 0, 0):
            self.int(v)
        self.end()

    def path(self, points):
        self.word(len(points))
        for x, y in points:
            self.int(x)
            self.int(y)
        self.word(0)

    def fill_section(self, rows=0, width=0, depth=0, bits=b"", colours=()):
        self.word(rows)
        self.word(width)
        self.word(depth)
        self.block(bits)
        self.align()
        self.word(len(colours))
        for c in colours:
            self.block(struct.pack("<I", 0) + bytes(c) + bytes(4))
        self.align()

    def attrs(self, fill=False, stroke=False, kind=5, value=500, width=10, dash=0, mode=3,
              stipple=None, fg=(255, 0, 0, 0), line=(0, 0, 0, 255)):
        self.word(1 if fill else 0)
        for v in (kind, value, 0, 0, 0, 0, 0, 0):
            self.word(v)
        if stipple:
            self.fill_section(16, 16, 1, stipple)
        else:
            self.fill_section()
        self.word(dash)
        self.word(width)
        self.word(0)
        self.word(1 if stroke else 0)
        for v in (0, 0, 0, 0, 0):
            self.word(v)
        self.fill_section(colours=[(1, 2, 3, 4)])
        for c in (fg, (0, 0, 0, 0), line, (0, 0, 0, 0), (0, 0, 0, 0)):
            for v in c:
                self.word(v)
            self.word(0)
        self.word(mode)
        for _ in range(9):
            self.word(0)

    def polylines(self, paths, clips=(), **kw):
        self.word(15)
        self.word(len(paths))
        for p in paths:
            self.path(p)
        self.attrs(**kw)
        self.block(bytes(16))
        self.word(len(clips))
        for p in clips:
            self.path(p)
        self.end()

    def run(self, segments, family=b"Helvetica", font=b"Helvetica Roman", size=120000,
            underline=0, struck=0, lines=(100, 50, 250)):
        self.int(len(segments))
        self.counted(family)
        for v in (0, 0, size, underline, struck, 0, 0, 0, 255):
            self.int(v)
        self.word(0)
        self.word(0)
        for v in (0, 0, 0, 0, 0, 0, 0, 0):
            self.int(v)
        self.int(0)
        self.counted(font)
        for v in lines:
            self.int(v)
        for x, y, text in segments:
            self.int(x)
            self.int(y)
            self.int(len(text) * 100)
            self.int(len(text))
            for ch in text:
                self.word(ch)
            if underline or struck:
                for v in (x, y, x + len(text) * 100, y):
                    self.int(v)

    def text(self, runs, clip=(0, 0, 0, 0)):
        self.word(37)
        self.int(0)
        for v in (0, 0, 0, 0, 1000, 1000, 0, 0, 0):
            self.int(v)
        self.block(struct.pack("<4i", *clip))
        self.int(len(runs))
        for r in runs:
            r(self)
        self.end()

    def image(self, width, height, depth, rows, cmap=(), eps=b""):
        self.word(32)
        self.word(0)
        self.word(3)
        self.block(bytes([0, 0, 0, 255]) + bytes(4))
        for v in (1000, 1000, width, height):
            self.int(v)
        self.word(depth)
        for v in (1000, 1000, 2000, 1000, 2000, 2000, 1000, 2000, 1000, 1000):
            self.int(v)
        self.block(rows)
        self.align()
        self.word(0)
        self.int(len(cmap))
        for c in cmap:
            self.int(0)
            self.block(bytes(c))
        self.block(bytes(16))
        self.int(len(eps))
        self.block(eps)
        if len(eps) % 2:
            self.b.append(0)
        self.end()

    def terminate(self):
        self.word(2)
        self.end()
        return bytes(self.b)


def seeds():
    out = {}
    s = Spool()
    out["empty"] = s.terminate()

    s = Spool()
    s.word(41)
    s.int(1)
    s.counted(b"0")
    s.end()
    s.page()
    box = [(1000, 1000), (3000, 1000), (3000, 1500), (1000, 1500), (1000, 1000)]
    s.polylines([box], fill=True)
    s.polylines([box], clips=[box], stroke=True, dash=2)
    s.polylines([box], fill=True, kind=1, stipple=bytes([0x88, 0x88, 0, 0, 0x22, 0x22, 0, 0] * 4))
    s.polylines([box], fill=True, kind=0, value=7, mode=0)
    s.word(16)
    for v in (1000, 1000, 2000, 1000, 0, 90 * 64):
        s.word(v)
    s.attrs(stroke=True)
    s.end()
    s.word(38)
    s.end()
    s.word(40)
    s.block(struct.pack("<4i", 500, 500, 4000, 4000))
    s.end()
    s.text([lambda t: t.run([(519, 1200, b"Hello (world)")]),
            lambda t: t.run([(519, 1400, b"caf\xe9"), (2000, 1400, b"x")], underline=1)],
           clip=(500, 1000, 3000, 500))
    s.word(39)
    s.end()
    s.page(11000, 8500, 1)
    s.word(20)
    for _ in range(2):
        s.word(0)
    s.int(0)
    for _ in range(8):
        s.word(0)
    s.end()
    s.word(34)
    s.word(1)
    s.word(0)
    for _ in range(4):
        s.word(0)
    s.end()
    s.image(8, 2, 1, bytes([0xF0, 0x0F]))
    s.image(2, 2, 8, bytes([0, 1, 1, 0]), cmap=[(0, 0, 0, 0), (0, 0, 0, 255)], eps=b"%!PS\n")
    s.image(1, 1, 24, bytes([255, 0, 0]))
    out["every_record"] = s.terminate()

    whole = out["every_record"]
    out["cut_inside_text"] = whole[: len(whole) // 2]
    out["no_end"] = whole[:-4]
    bad = bytearray(out["empty"])
    bad[36:38] = b"\x00\x63"
    out["unknown_record"] = bytes(bad)

    # A double underline and a strike-through whose offsets sit at the 32-bit limits.
    s = Spool()
    s.page()
    for lines in ((2147483647, 2147483647, -2147483648), (-2147483648, -2147483648, 2147483647)):
        s.text([lambda t, lines=lines: t.run([(519, 2147483000, b"x")], underline=2, struck=1,
                                             lines=lines)])
    out["rules_at_the_limits"] = s.terminate()
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, data in seeds().items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
