#!/usr/bin/env python3
"""Decodes the chart group records a test handed to its fake engine, at the
offsets docs/formats/chart-group-records.md gives (8-byte pointers, little
endian), and checks what each must hold. The dump: b"CHRD", the handed
records (type, address, group name), then every live heap block (address,
size, bytes), so that pointers are followed through the blocks."""
import struct
import sys


def load(path):
    data = open(path, "rb").read()
    assert data[:4] == b"CHRD", "not a record dump"
    at = 4
    (n,) = struct.unpack_from("<I", data, at)
    at += 4
    handed = []
    for _ in range(n):
        kind, address, length = struct.unpack_from("<IQI", data, at)
        at += 16
        handed.append((kind, address, data[at:at + length].decode()))
        at += length
    (n,) = struct.unpack_from("<I", data, at)
    at += 4
    blocks = {}
    for _ in range(n):
        address, size = struct.unpack_from("<QQ", data, at)
        at += 16
        blocks[address] = data[at:at + size]
        at += size
    return handed, blocks


class Heap:
    def __init__(self, blocks):
        self.blocks = blocks

    def block(self, address):
        assert address in self.blocks, "pointer %#x leads to no block" % address
        return self.blocks[address]

    def text(self, address):
        b = self.block(address)
        return b[:b.index(b"\0")].decode("latin-1")


def inline_text(record, offset):
    end = record.index(b"\0", offset)
    return record[offset:end].decode("latin-1")


FAILURES = []


def check(what, got, want):
    if got != want:
        FAILURES.append("%s: %r, wanted %r" % (what, got, want))


def point(heap, record, j):
    (count,) = struct.unpack_from("<i", record, 3164)
    (array,) = struct.unpack_from("<Q", record, 3168)
    points = heap.block(array)
    base = 152 * j
    flags, = struct.unpack_from("<I", points, base)
    missing, xkind, ykind = struct.unpack_from("<iii", points, base + 16)
    (x,) = struct.unpack_from("<d", points, base + 32)
    ys = struct.unpack_from("<5d", points, base + 72)
    return count, flags, missing, xkind, ykind, x, ys


def main(path):
    handed, blocks = load(path)
    heap = Heap(blocks)
    records = [heap.block(address) for _, address, _ in handed]
    check("records", [k for k, _, _ in handed], [0, 0, 7, 7, 7, 6, 3])

    # Titles: flags, then the title pointer at 8.
    for i, want in ((0, "text\n12"), (1, "")):
        flags, title = struct.unpack_from("<IxxxxQ", records[i], 0)
        check("title %d bit 0" % i, flags & 1, 1)
        check("title %d text" % i, heap.text(title), want)

    # Series of 3 and 5 on kind 1: 5 points, 3 and 4 missing in series 0.
    for j, (y0, state) in enumerate([(1.0, 0), (2.0, 0), (3.0, 0), (0.0, 4), (0.0, 4)]):
        count, flags, missing, _, ykind, _, ys = point(heap, records[2], j)
        check("short count", count, 5)
        check("short %d Y0" % j, ys[0], y0)
        check("short %d state" % j, (flags >> 3 & 1, missing), (1, state))
        check("short %d Y kind" % j, ykind, 1)

    # Kind 2 with a text in series 1 at point 1.
    _, flags, missing, xkind, _, x, ys = point(heap, records[3], 1)
    check("text state", (flags >> 3 & 1, missing), (1, 4))
    check("text Y0", ys[0], 0.0)
    check("text X", (flags >> 4 & 1, xkind, x), (1, 1, 0.0))

    # Plot type 13 on kind 1 with 10 and 4.
    _, flags, _, _, ykind, _, ys = point(heap, records[4], 0)
    check("hilo", (flags >> 5 & 1, ykind, ys[:3]), (1, 5, (7.0, 3.0, -3.0)))

    # Labels: three pointers, the middle one null.
    flags, = struct.unpack_from("<I", records[5], 0)
    labels, count = struct.unpack_from("<Qi", records[5], 3160)
    check("labels bit 9", flags >> 9 & 1, 1)
    check("labels count", count, 3)
    pointers = struct.unpack_from("<3Q", heap.block(labels), 0)
    check("labels", [heap.text(p) if p else None for p in pointers], ["Q1", None, "Q3"])

    # A 2,000-character legend title is cut to its field.
    flags, = struct.unpack_from("<I", records[6], 0)
    check("legend bit 6", flags >> 6 & 1, 1)
    check("legend record", len(records[6]), 1104)
    check("legend text", inline_text(records[6], 24), "L" * 1079)

    for f in FAILURES:
        print("decode_chart_records:", f)
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
