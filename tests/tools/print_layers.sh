#!/usr/bin/env bash
# The printed page layers end to end, on documents made by
# fixtures/make_print_layers.py:
#   print_layers.sh GRIDWORK PNG_INK FONTMETRICS
# Positions come from the PDF's words (pdftotext -bbox, points) and the PNG's
# pixels (300 dpi); a mil is 0.072 points and 0.3 pixels.
set -euo pipefail
gridwork=$1 png_ink=$2 metrics=$3
fixtures=$(cd "$(dirname "$0")/fixtures" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }
# words PDF PAGE: "text xMin yMin xMax yMax" a line.
words() {
  pdftotext -f "$2" -l "$2" -bbox "$1" - |
    sed -n 's/.*xMin="\([0-9.]*\)" yMin="\([0-9.]*\)" xMax="\([0-9.]*\)" yMax="\([0-9.]*\)">\(.*\)<\/word>.*/\5 \1 \2 \3 \4/p'
}
# width MILS of a text in 10-point Helvetica from its AFM file.
width() {
  awk -v text="$1" '
    BEGIN { for (i = 32; i < 127; ++i) code[sprintf("%c", i)] = i }
    /^C / { for (f = 1; f <= NF; ++f) if ($f == "WX") wx[$2] = $(f + 1) }
    END { for (i = 1; i <= length(text); ++i) sum += wx[code[substr(text, i, 1)]]; printf "%d\n", sum / 7.2 }
  ' "$metrics/hvr.afm"
}
near() { awk -v a="$1" -v b="$2" -v d="$3" 'BEGIN { exit !(a - b <= d && b - a <= d) }'; }
px() { awk -v p="$1" 'BEGIN { printf "%d\n", p * 300 / 72 }'; }

"$gridwork" --print out.pdf "$fixtures/print_layers.ms" 2> err || fail "print: $(cat err)"
# Pipes read their input whole (no grep -q, no early exit): under pipefail a
# writer cut off early fails the pipe.
pdfinfo out.pdf | grep '^Pages: *3$' > /dev/null || fail "$(pdfinfo out.pdf)"
# The centre header of page 2, centred between the margins: 4250 - w / 2 mils.
x=$(words out.pdf 2 | awk '$1 == "Page" && !done { print $2; done = 1 }')
[ -n "$x" ] || fail "no header on page 2: $(pdftotext -f 2 -l 2 out.pdf - | head -3)"
pdftotext -f 2 -l 2 out.pdf - | grep 'Page 2 of 3' > /dev/null || fail "page 2: $(pdftotext -f 2 -l 2 out.pdf - | head -3)"
w=$(width "Page 2 of 3")
near "$x" "$(awk -v w="$w" 'BEGIN { print (4250 - int(w / 2)) * 0.072 }')" 0.5 || fail "header at $x pt, w $w"

"$gridwork" --print out.png "$fixtures/print_layers.ms" 2> err || fail "png: $(cat err)"
# The footer's ink ends at the footer margin (10750 mils), a line above it at most;
# the box starts below the cells (10000 mils).
read -r fx0 fy0 fx1 fy1 <<< "$("$png_ink" out.png box 100 3001 1500 3299)"
[ "$fy1" -le 3226 ] && [ "$fy0" -ge 3150 ] || fail "footer ink rows $fy0-$fy1"
# Columns from the centres of their header letters, rows from the row numbers.
centre() { words out.pdf 1 | awk -v t="$1" '$1 == t && $3 < 90 && !done { print ($2 + $4) / 2; done = 1 }'; }
bottom() { words out.pdf 1 | awk -v t="$1" '$1 == t && $2 < 60 && !done { print $5; done = 1 }'; }
edge() { px "$(awk -v a="$(centre "$1")" -v b="$(centre "$2")" 'BEGIN { print (a + b) / 2 }')"; }
bLeft=$(edge A B) cLeft=$(edge B C) dLeft=$(edge C D) eLeft=$(edge D E) fLeft=$(edge E F)
# Row 8 is 30 points tall; its label sits at its bottom, so its top part is
# empty: borders show there as full columns of ink.
top8=$(px "$(bottom 7)")
y0=$((top8 + 12)) y1=$((top8 + 40))
full=$((y1 - y0 + 1))
for x in $bLeft $eLeft; do
  n=$(for d in -2 -1 0 1 2; do "$png_ink" out.png column $((x + d)) $y0 $y1; done | sort -n | tail -1)
  [ "$n" -eq "$full" ] || fail "no border at x $x: $n of $full"
done
for x in $cLeft $dLeft; do
  n=$(for d in -2 -1 0 1 2; do "$png_ink" out.png column $((x + d)) $y0 $y1; done | sort -n | tail -1)
  [ "$n" -eq 0 ] || fail "a border where the label runs, x $x: $n"
done
# The label's ink covers both neighbours.
y8=$(px "$(bottom 8)")
for span in "$((cLeft + 4)) $((dLeft - 4))" "$((dLeft + 4)) $((dLeft + 40))"; do
  read -r a b <<< "$span"
  [ "$("$png_ink" out.png box "$a" $((y8 - 50)) "$b" "$y8")" != none ] || fail "no label ink in $a-$b"
done
# The double left border of F2: two lines with the background between.
y2=$(px "$(awk -v b="$(bottom 2)" 'BEGIN { print b - 4 }')")
runs=$("$png_ink" out.png row "$y2" $((fLeft - 12)) $((fLeft + 12)))
grep -Eq 'D[0-9]+ L[0-9]+ D[0-9]+' <<< "$runs" || fail "F2's left edge: $runs"

# At half size without headers the first inner grid line lies half a
# column (9 x the width of "0" + 39 mils) right of the left margin.
"$gridwork" --print half.png --scale 50 "$fixtures/print_grid50.ms" 2> err || fail "half: $(cat err)"
zero=$(width 0)
line=$(awk -v z="$zero" 'BEGIN { printf "%d\n", (500 + int((9 * z + 39) / 2)) * 0.3 }')
best=0 at=0
for x in $(seq $((line - 3)) $((line + 3))); do
  n=$("$png_ink" half.png column "$x" 305 345)
  [ "$n" -gt "$best" ] && best=$n at=$x
done
[ "$best" -gt 0 ] && near "$at" "$line" 1 || fail "first grid line at $at ($best), expected $line"
# Its width: the columns about as dark as the darkest (the dashes of the
# horizontal lines that cross it leave a pixel or two in the others).
wide=0
for x in $(seq $((at - 3)) $((at + 3))); do
  [ "$("$png_ink" half.png column "$x" 305 345)" -gt $((best / 2)) ] && wide=$((wide + 1))
done
[ "$wide" -le 2 ] || fail "the grid line is $wide pixels wide"
echo "ok print_layers"
