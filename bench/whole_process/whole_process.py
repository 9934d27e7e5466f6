#!/usr/bin/env python3
"""Whole-process timing of `gridwork --dump` on three formula workloads.

Each workload of N cells is folded into blocks of BLOCK rows (the grid holds
32,767 rows), block b using columns 2b and 2b+1 of sheet A:

  F1   numbers x = i/4 in the block's first column and beside each one
       `<left>*2+1`: one shared formula.
  F2   one chain: the first cell 1, every later cell `<previous>+1`, laid row
       by row over four columns (F2r) or column by column down four columns
       of N/4 rows (F2c).
  F3   numbers (i mod 7)/2 in the first column and beside them one window
       `SUM(<k>..<k+999>)` every 100 rows (every number in about ten).

The files are written as the native writer writes them: one ";" line with
its "Formula: n" line for the first cell of a formula and "." lines naming
that number for the cells that share it. Every line gridwork prints is
checked against the expected value. Wall time and peak resident memory are
the medians of RUNS runs (the peak through GNU time, Debian's "time").

  E    an empty document (the header and the end line only): the start-up
       and the end of the process alone.

When `ssconvert` (Gnumeric) is on the path, the same sheets are written for
it and `ssconvert --recalc` runs in turn with gridwork, pair by pair; its
CSV output is checked too, and the median of the pairs' ratios (gridwork's
time over ssconvert's in the same pair) is printed beside the two medians.
Gnumeric reads the sheets in its own XML, shared formulas by their
expression ids (its fastest road; its CSV import takes two to four times as
long). --pin CPU runs both on that processor alone.

Not run by the tests; neither gnumeric nor this script is needed by CI.

  bench/whole_process/whole_process.py [--n 100000] [--runs 7] [--pin CPU]
      [--gridwork build/tools/gridwork/gridwork] [--workloads F1,F2r,F2c,F3,E]
      [--write DIR]   (only write the native files and their expected output)
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HEADER = "*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n" \
         "Spreadsheet Dump Rev 4.41 Line Length 80\n"
ENDER = "*END SPREADSHEETS\n"
STYLE = "(DN||) "


def column_letters(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(ord("A") + r) + s
    return s


def addr(col, row):
    return column_letters(col) + str(row + 1)


def number_text(v):
    """A number as the general format shows it (the workloads' values are
    multiples of 0.25 well inside the plain decimal range)."""
    if v == int(v):
        return str(int(v))
    return ("%.9f" % v).rstrip("0").rstrip(".")


def shown(v):
    # Zero values show (the sheet's default).
    return number_text(v)


class Sheet:
    """Cells of sheet A: (col, row) -> (value, formula text or None, shared
    formula key or None)."""

    def __init__(self):
        self.cells = {}

    def number(self, col, row, v):
        self.cells[(col, row)] = (v, None, None)

    def formula(self, col, row, v, text, key):
        self.cells[(col, row)] = (v, text, key)

    def native(self):
        if not self.cells:
            return HEADER + ENDER
        out = [HEADER]
        numbers = {}
        for (col, row) in sorted(self.cells, key=lambda k: (k[1], k[0])):
            v, text, key = self.cells[(col, row)]
            coord = "A!" + addr(col, row)
            if text is None:
                out.append("%s%s: %s\n" % (STYLE, coord, number_text(v)))
            elif key in numbers:
                out.append("%s%s. %s  %d\n" % (STYLE, coord, number_text(v), numbers[key]))
            else:
                numbers[key] = len(numbers) + 1
                out.append("%s%s; %s  =%s\n" % (STYLE, coord, number_text(v), text))
                out.append("Formula: %d\n" % numbers[key])
        out.append(ENDER)
        return "".join(out)

    def gnumeric(self):
        """The same sheet in Gnumeric's own XML, a shared formula written once
        with its expression id and then by the id alone."""
        rows = max((r for _, r in self.cells), default=0)
        cols = max((c for c, _ in self.cells), default=0)
        out = ['<?xml version="1.0" encoding="UTF-8"?>\n'
               '<gnm:Workbook xmlns:gnm="http://www.gnumeric.org/v10.dtd">\n'
               '<gnm:SheetNameIndex><gnm:SheetName>A</gnm:SheetName></gnm:SheetNameIndex>\n'
               '<gnm:Sheets><gnm:Sheet><gnm:Name>A</gnm:Name>\n'
               '<gnm:MaxCol>%d</gnm:MaxCol><gnm:MaxRow>%d</gnm:MaxRow><gnm:Cells>\n'
               % (cols, rows)]
        ids = {}
        for (col, row) in sorted(self.cells, key=lambda k: (k[1], k[0])):
            v, text, key = self.cells[(col, row)]
            at = '<gnm:Cell Row="%d" Col="%d"' % (row, col)
            if text is None:
                out.append('%s ValueType="40">%s</gnm:Cell>\n' % (at, number_text(v)))
            elif key in ids:
                out.append('%s ExprID="%d"/>\n' % (at, ids[key]))
            else:
                ids[key] = len(ids) + 1
                out.append('%s ExprID="%d">=%s</gnm:Cell>\n'
                           % (at, ids[key], text.replace("..", ":")))
        out.append("</gnm:Cells></gnm:Sheet></gnm:Sheets></gnm:Workbook>\n")
        return "".join(out)

    def expected(self):
        # The dump shows zeros as an empty text.
        return "".join("A:%s: %s\n" % (addr(c, r), shown(self.cells[(c, r)][0]))
                       for (c, r) in sorted(self.cells, key=lambda k: (k[1], k[0])))


def f1(n, block):
    s = Sheet()
    for i in range(n):
        b, row = divmod(i, block)
        x = i / 4
        s.number(2 * b, row, x)
        s.formula(2 * b + 1, row, 2 * x + 1, "%s*2+1" % addr(2 * b, row), "f")
    return s


def f2(n, by_rows):
    s = Sheet()
    rows = (n + 3) // 4
    place = (lambda i: (i % 4, i // 4)) if by_rows else (lambda i: (i // rows, i % rows))
    prev = None
    for i in range(n):
        col, row = place(i)
        if prev is None:
            s.number(col, row, 1)
        else:
            pc, pr = prev
            s.formula(col, row, i + 1, "%s+1" % addr(pc, pr), (col - pc, row - pr))
        prev = (col, row)
    return s


def f3(n, block, width=1000, step=100):
    s = Sheet()
    values = {}
    for i in range(n):
        b, row = divmod(i, block)
        v = (i % 7) / 2
        values[(b, row)] = v
        s.number(2 * b, row, v)
    blocks = (n + block - 1) // block
    for b in range(blocks):
        height = min(block, n - b * block)
        if height < width:
            continue
        prefix = [0.0]
        for row in range(height):
            prefix.append(prefix[-1] + values[(b, row)])
        for k in range(0, height, step):
            first = min(k, height - width)
            text = "SUM(%s..%s)" % (addr(2 * b, first), addr(2 * b, first + width - 1))
            s.formula(2 * b + 1, k // step, prefix[first + width] - prefix[first], text,
                      ("w", k))
    return s


def build(name, n, block):
    if name == "F1":
        return f1(n, block)
    if name == "F2r":
        return f2(n, True)
    if name == "F2c":
        return f2(n, False)
    if name == "F3":
        return f3(n, block)
    if name == "E":
        return Sheet()
    raise SystemExit("unknown workload " + name)


def run_once(argv, out_path):
    """Wall seconds and peak resident MB (None without GNU time) of one run;
    its standard output goes to out_path. The peak comes from GNU time, which
    forks the program from a small process: a child forked from this script
    would inherit the script's own peak."""
    timer = shutil.which("time", path="/usr/bin:/bin")
    peak_path = out_path + ".peak"
    if timer:
        argv = [timer, "-f", "%M", "-o", peak_path] + argv
    with open(out_path, "wb") as out:
        start = time.perf_counter()
        proc = subprocess.run(argv, stdout=out, stderr=subprocess.PIPE)
        wall = time.perf_counter() - start
    if proc.returncode != 0:
        raise SystemExit("%s failed (%d): %s" % (argv[0], proc.returncode,
                                                 proc.stderr.decode(errors="replace")))
    if not timer:
        return wall, None
    with open(peak_path) as f:
        return wall, int(f.read().split()[-1]) / 1024.0


def median_mb(samples):
    peaks = [m for _, m in samples if m is not None]
    return statistics.median(peaks) if peaks else float("nan")


def check_gridwork(out_path, expected):
    if expected is None:
        return
    with open(out_path) as f:
        got = f.read()
    if got == expected:
        return
    g, e = got.splitlines(), expected.splitlines()
    for i, (a, b) in enumerate(zip(g, e)):
        if a != b:
            raise SystemExit("gridwork line %d: %r, expected %r" % (i + 1, a, b))
    raise SystemExit("gridwork printed %d lines, expected %d" % (len(g), len(e)))


def check_ssconvert(out_path, sheet):
    with open(out_path) as f:
        lines = f.read().splitlines()
    for (col, row), (v, _, _) in sheet.cells.items():
        fields = lines[row].split(",") if row < len(lines) else []
        got = fields[col] if col < len(fields) else ""
        if got == "" or float(got) != v:
            raise SystemExit("ssconvert %s: %r, expected %s" % (addr(col, row), got, v))


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--n", type=int, default=100000)
    ap.add_argument("--block", type=int, default=25000)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--gridwork", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "tools", "gridwork",
        "gridwork"))
    ap.add_argument("--workloads", default="F1,F2r,F2c,F3,E")
    ap.add_argument("--pin", type=int, metavar="CPU")
    ap.add_argument("--write", metavar="DIR")
    ap.add_argument("--no-ssconvert", action="store_true")
    args = ap.parse_args()

    names = args.workloads.split(",")
    if args.pin is not None:
        os.sched_setaffinity(0, {args.pin})
    folder = args.write or tempfile.mkdtemp(prefix="whole_process.")
    os.makedirs(folder, exist_ok=True)
    ssconvert = None if args.no_ssconvert else shutil.which("ssconvert")
    sheets = {}
    for name in names:
        sheet = build(name, args.n, args.block)
        sheets[name] = sheet
        with open(os.path.join(folder, name + ".ms"), "w") as f:
            f.write(sheet.native())
        if sheet.cells:
            with open(os.path.join(folder, name + ".expected"), "w") as f:
                f.write(sheet.expected())
        if ssconvert:
            with open(os.path.join(folder, name + ".gnumeric"), "w") as f:
                f.write(sheet.gnumeric())
    if args.write:
        print("wrote %s to %s" % (", ".join(names), folder))
        return

    print("N = %d, blocks of %d rows, median of %d runs%s" % (
        args.n, args.block, args.runs, "" if ssconvert else " (no ssconvert on the path)"))
    print("%-5s %10s %9s %12s %9s %7s %7s" % ("", "gridwork s", "MB", "ssconvert s", "MB",
                                              "ratio", "paired"))
    medians = {}
    for name in names:
        src = os.path.join(folder, name)
        expected = sheets[name].expected() if sheets[name].cells else None
        gw, sc = [], []
        for _ in range(args.runs):
            gw.append(run_once([args.gridwork, "--dump", src + ".ms"], src + ".out"))
            check_gridwork(src + ".out", expected)
            if ssconvert:
                sc.append(run_once([ssconvert, "--recalc", src + ".gnumeric", src + ".out.csv"],
                                   src + ".ssconvert.log"))
        if ssconvert and sheets[name].cells:
            check_ssconvert(src + ".out.csv", sheets[name])
        gw_t = statistics.median(t for t, _ in gw)
        gw_m = median_mb(gw)
        medians[name] = gw_t
        if ssconvert:
            sc_t = statistics.median(t for t, _ in sc)
            sc_m = median_mb(sc)
            paired = statistics.median(g[0] / c[0] for g, c in zip(gw, sc))
            print("%-5s %10.3f %9.1f %12.3f %9.1f %7.3f %7.3f" % (name, gw_t, gw_m, sc_t, sc_m,
                                                                gw_t / sc_t, paired))
        else:
            print("%-5s %10.3f %9.1f" % (name, gw_t, gw_m))
    if "F2r" in medians and "F2c" in medians:
        print("F2 column by column / row by row: %.2f" % (medians["F2c"] / medians["F2r"]))
    if not args.write:
        shutil.rmtree(folder)


if __name__ == "__main__":
    sys.exit(main())
