#!/usr/bin/env bash
# The launcher playing a document that shows a sheet as an inset, on the
# test tree's X server (GW_X11_FIXTURE_DIR), with fixtures/inset_a1c3.ms
# (A1..C3 filled, nine-character columns, 12-point rows, grid lines):
#   inset_launcher.sh GRIDWORK PNG_INK
set -euo pipefail
gridwork=$1 png_ink=$2
doc=$(cd "$(dirname "$0")/fixtures" && pwd)/inset_a1c3.ms
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }
DISPLAY=$(cat "$GW_X11_FIXTURE_DIR/display") || fail "no X server fixture"
export DISPLAY

# The size: a pad and three columns of 9 digit widths and a pad, by three
# rows of 12 points (167 mils) and a pad.
size=$("$gridwork" --inset-size --range A1..C3 "$doc" 2> err) || fail "size: $(cat err)"
read -r w h unit <<< "$size"
[ "$unit" = mils ] && [ "$h" -eq 657 ] || fail "size $size"
column=$(( (w - 39) / 3 ))
digit=$(( (column - 39) / 9 ))
[ $((39 + 3 * (9 * digit + 39))) -eq "$w" ] && [ "$digit" -gt 50 ] || fail "width $w"

"$gridwork" --inset --range A1..C3 3000x1000 out.png "$doc" 2> err || fail "inset: $(cat err)"
read -r pw ph <<< "$(file out.png | sed -n 's/.*PNG image data, \([0-9]*\) x \([0-9]*\),.*/\1 \2/p')"
[ -n "$pw" ] && [ $((pw * 1000)) -eq $((ph * 3000)) ] || fail "png $(file out.png)"
# mils to pixels at the drawing's scale.
px() { echo $(( $1 * pw / 3000 )); }
cw=$(px $((9 * digit + 39))) rh=$(px 206)
# The text of A1 inside its cell.
read -r ax0 ay0 ax1 ay1 <<< "$("$png_ink" out.png box 2 2 $((cw - 2)) $((rh - 2)))"
[ "$ax0" != none ] && [ "$ax1" -lt $((cw - 1)) ] || fail "A1 ink $ax0 $ay0 $ax1 $ay1 (cell $cw x $rh)"
# White below the cells.
[ "$("$png_ink" out.png box 2 $(px 700) $((pw - 3)) $((ph - 3)))" = none ] || fail "ink below the cells"
# The outline on the edge pixels, solid.
[ "$("$png_ink" out.png row 0 0 $((pw - 1)))" = "D$pw" ] || fail "top edge $("$png_ink" out.png row 0 0 $((pw - 1)))"
[ "$("$png_ink" out.png column 0 0 $((ph - 1)))" -eq "$ph" ] || fail "left edge"
# The first inner vertical grid line, at the pixel of the first column's
# end (after the pad); grid lines print dotted, so most of its pixels are ink.
x=$(px $((39 + 9 * digit + 39)))
n=0
for d in -1 0 1; do
  k=$("$png_ink" out.png column $((x + d)) $(px 100) $(px 600))
  [ "$k" -gt "$n" ] && n=$k
done
[ "$n" -ge $(( ($(px 600) - $(px 100)) * 6 / 10 )) ] || fail "no grid line at x $x ($n)"

# Border mode 2: the outline is dashed.
"$gridwork" --inset --range A1..C3 --border 2 3000x1000 dashed.png "$doc" 2> err || fail "dashed: $(cat err)"
runs=$("$png_ink" dashed.png row $((ph - 1)) 0 $((pw - 1)))
[ "$(grep -o L <<< "$runs" | wc -l)" -ge 3 ] || fail "bottom edge not dashed: $runs"

# Grey over: the empty part of the rectangle, white before, is grey.
"$gridwork" --inset --range A1..C3 --grey 3000x1000 grey.png "$doc" 2> err || fail "grey: $(cat err)"
[ "$("$png_ink" out.png grey $((pw / 2)) $(px 800))" -eq 255 ] || fail "not white before"
g=$("$png_ink" grey.png grey $((pw / 2)) $(px 800))
[ "$g" -gt 0 ] && [ "$g" -lt 255 ] || fail "not greyed: $g"

# A missing view: the error text, its ink from the rectangle's left edge.
if "$gridwork" --inset --view Nosuch --border 0 3000x1000 err.png "$doc" 2> err; then
  fail "a missing view succeeded"
fi
grep -q 'error 20647' err || fail "$(cat err)"
read -r ex0 _ <<< "$("$png_ink" err.png box 0 0 $((pw - 1)) $((ph - 1)))"
[ "$ex0" != none ] && [ "$ex0" -le 2 ] || fail "error text ink from x $ex0"
