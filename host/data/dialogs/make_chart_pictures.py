#!/usr/bin/env python3
"""Draws the chart-type pictures of the chart dialogs' type step (ch_step2):
one 32 x 24 X bitmap per family, written beside this script as <name>.xbm.
Run it again after changing a drawing; the bitmaps are committed."""
import math
import os

W, H = 32, 24


def blank():
    return [[0] * W for _ in range(H)]


def rect(b, x0, y0, x1, y1, fill=True):
    for y in range(max(0, y0), min(H, y1 + 1)):
        for x in range(max(0, x0), min(W, x1 + 1)):
            if fill or y in (y0, y1) or x in (x0, x1):
                b[y][x] = 1


def line(b, x0, y0, x1, y1):
    n = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(n + 1):
        x = round(x0 + (x1 - x0) * i / n)
        y = round(y0 + (y1 - y0) * i / n)
        if 0 <= x < W and 0 <= y < H:
            b[y][x] = 1


def axes(b):
    line(b, 1, 1, 1, H - 2)
    line(b, 1, H - 2, W - 2, H - 2)


def polyline(b, pts):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        line(b, x0, y0, x1, y1)


def circle(b, cx, cy, r, fill=False, sector=None):
    for y in range(H):
        for x in range(W):
            d = math.hypot(x - cx, y - cy)
            inside = d <= r + 0.3
            edge = abs(d - r) < 0.7
            if sector and inside:
                a = math.degrees(math.atan2(cx - x, cy - y)) % 360
                if sector[0] <= a < sector[1]:
                    b[y][x] = 1
            if edge or (fill and inside):
                b[y][x] = 1


def columns(b, depth=0, stacked=False):
    axes(b)
    for i, h in enumerate([8, 14, 11, 18]):
        x = 4 + i * 7
        rect(b, x, H - 2 - h, x + 4, H - 3, fill=not stacked)
        if stacked:
            rect(b, x, H - 2 - h // 2, x + 4, H - 3)
        if depth:
            line(b, x, H - 2 - h, x + depth, H - 2 - h - depth)
            line(b, x + 4, H - 2 - h, x + 4 + depth, H - 2 - h - depth)
            line(b, x + depth, H - 2 - h - depth, x + 4 + depth, H - 2 - h - depth)
            line(b, x + 4 + depth, H - 2 - h - depth, x + 4 + depth, H - 3 - depth)


def rows(b, depth=0):
    axes(b)
    for i, w in enumerate([10, 22, 16, 27]):
        y = 3 + i * 5
        rect(b, 2, y, 2 + w, y + 2, fill=True)
        if depth:
            line(b, 2 + w, y, 2 + w + depth, y - depth)
            line(b, 2, y, 2 + depth, y - depth)
            line(b, 2 + depth, y - depth, 2 + w + depth, y - depth)


LINE = [(2, 18), (9, 10), (16, 14), (23, 5), (30, 9)]


def pictures():
    out = {}
    b = blank(); columns(b); out["c_col1"] = b
    b = blank(); rows(b); out["c_row1"] = b
    b = blank(); axes(b); polyline(b, LINE); out["c_line1"] = b
    b = blank(); axes(b); polyline(b, LINE)
    for x in range(2, 31):
        tops = [y for y in range(H - 2) if b[y][x]]
        if tops:
            line(b, x, tops[0], x, H - 3)
    out["c_area1"] = b
    b = blank(); circle(b, 16, 12, 10, sector=(0, 120)); out["c_pie1"] = b
    b = blank(); axes(b); circle(b, 9, 14, 4); circle(b, 20, 9, 6); circle(b, 27, 17, 2); out["c_bubb"] = b
    b = blank(); axes(b)
    for i, h in enumerate([6, 12, 17, 10, 5]):
        rect(b, 3 + i * 5, H - 2 - h, 8 + i * 5, H - 3, fill=False)
    out["c_histo1"] = b
    b = blank(); axes(b)
    for x, y in [(5, 16), (9, 12), (13, 14), (17, 8), (21, 10), (25, 5), (28, 7)]:
        rect(b, x - 1, y - 1, x + 1, y + 1)
    out["c_sctr1"] = b
    b = blank(); columns(b); polyline(b, [(6, 8), (13, 4), (20, 9), (27, 2)]); out["c_comb1"] = b
    b = blank(); columns(b, depth=2); out["c_3col1"] = b
    b = blank(); rows(b, depth=2); out["c_3row1"] = b
    b = blank(); axes(b); polyline(b, LINE); polyline(b, [(x + 2, y - 2) for x, y in LINE])
    out["c_3line1"] = b
    b = blank(); axes(b); polyline(b, LINE); polyline(b, [(x + 2, y - 3) for x, y in LINE])
    for x in range(2, 31, 2):
        line(b, x, H - 3, x, H - 6)
    out["c_3area1"] = b
    b = blank()
    for y in range(H):
        for x in range(W):
            e = ((x - 16) / 13) ** 2 + ((y - 10) / 7) ** 2
            if abs(e - 1) < 0.15 or (e <= 1 and x >= 16 and y <= 10):
                b[y][x] = 1
    line(b, 3, 10, 3, 15); line(b, 29, 10, 29, 15)
    for x in range(3, 30):
        y = round(15 + 7 * math.sqrt(max(0, 1 - ((x - 16) / 13) ** 2)))
        if y < H:
            b[y][x] = 1
    out["c_3pie1"] = b
    b = blank(); columns(b, stacked=True); out["c_col2"] = b
    return out


def write(name, b):
    data = []
    for row in b:
        for byte in range(0, W, 8):
            v = 0
            for bit in range(8):
                if row[byte + bit]:
                    v |= 1 << bit
            data.append(v)
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, name + ".xbm"), "w") as f:
        f.write(f"#define {name}_width {W}\n#define {name}_height {H}\n")
        f.write(f"static unsigned char {name}_bits[] = {{\n")
        for i in range(0, len(data), 12):
            f.write("   " + ", ".join(f"0x{v:02x}" for v in data[i:i + 12]) + ",\n")
        f.write("};\n")


if __name__ == "__main__":
    for name, bits in pictures().items():
        write(name, bits)
