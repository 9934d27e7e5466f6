#!/usr/bin/env bash
# Peak memory of loading a large document of short text lines with
# `gridwork --dump` (whole process, /usr/bin/time -v), and the same under a
# virtual-memory limit too small for it. Not run by the tests.
#   bench/load_memory/run.sh [SIZE_MB [LIMIT_MB]]     (defaults 1024 and 600)
# The document: text cells of three to six words from a list of 40 (lines of
# 40 to 70 characters, each a cell), filling column after column of each
# sheet, sheet after sheet.
set -euo pipefail
size_mb=${1:-1024}
limit_mb=${2:-600}
root=$(cd "$(dirname "$0")/../.." && pwd)
gridwork=${GRIDWORK:-$root/build/tools/gridwork/gridwork}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
doc=$work/text.ms

python3 - "$doc" "$size_mb" <<'PY'
import sys
path, size = sys.argv[1], int(sys.argv[2]) * 1024 * 1024
words = ("alpha beta gamma delta ledger budget north south east west paper pens "
         "folder invoice total account review draft final copy summer winter note "
         "item cost price order stock client vendor region office report plan goal "
         "week month year").split()
def column(c):
    return chr(65 + c) if c < 26 else chr(64 + c // 26) + chr(65 + c % 26)
def sheet(s):
    return chr(65 + s) if s < 26 else chr(64 + s // 26) + chr(65 + s % 26)
with open(path, "w") as f:
    f.write("*BEGIN SPREADSHEETS VERSION=441/430 ENCODING=7BIT\n")
    f.write("Spreadsheet Dump Rev 4.41 Line Length 80\n")
    written, n = 0, 0
    s = c = r = 0
    while written < size:
        text = " ".join(words[(n * k + k) % len(words)] for k in range(1, 4 + n % 4))
        line = "('||) %s!%s%d: %s\n" % (sheet(s), column(c), r + 1, text)
        f.write(line)
        written += len(line)
        n += 1
        r += 1
        if r == 32767:
            r, c = 0, c + 1
            if c == 702:
                c, s = 0, s + 1
    f.write("*END SPREADSHEETS\n")
    print("cells %d, bytes %d" % (n, written))
PY
ls -l "$doc"

echo "== load and dump"
/usr/bin/time -v "$gridwork" --dump "$doc" 2> "$work/time" | tail -1
grep -E "Maximum resident|Elapsed" "$work/time"

echo "== under ulimit -v ${limit_mb} MB"
set +e
( ulimit -v $((limit_mb * 1024)); "$gridwork" --dump "$doc" > /dev/null 2> "$work/err" )
echo "exit status $?"
set -e
tail -2 "$work/err"
