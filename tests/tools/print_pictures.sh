#!/usr/bin/env bash
# Pictures on the printed page end to end: the picture document (a red
# 120 x 80 PNG with a blue 40 x 40 square at (40, 20), embedded at B2 and
# linked at F2, 1,600 x 1,067 mils each) printed by the launcher as a PNG
# page at 300 dpi, drawn there by the graphics inset:
#   print_pictures.sh GRIDWORK PNG_INK
set -euo pipefail
gridwork=$1 png_ink=$2
fixtures=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
unset DISPLAY
fail() { echo "FAIL: $*" >&2; exit 1; }
cp "$fixtures/libgridwork/objects/fixtures/picture_document.ms" pictures.ms
cp "$fixtures/wqchart/fixtures/square.png" square.png
"$gridwork" --print out.png pictures.ms 2> err || fail "print: $(cat err)"
# Both pictures' red, from the embedded one's left edge to the linked one's right.
read -r rx0 ry0 rx1 ry1 <<< "$("$png_ink" out.png colour ff0000 0 0 2549 3299)"
[ -n "${ry1:-}" ] || fail "no red on the page"
# 1,600 x 1,067 mils are 480 x 320 pixels.
near() { [ "$1" -ge $(($2 - 3)) ] && [ "$1" -le $(($2 + 3)) ]; }
near $((ry1 - ry0 + 1)) 320 || fail "the pictures are $((ry1 - ry0 + 1)) pixels high"
# The embedded picture's square: a third of its width from its left, a
# quarter of its height from its top, 160 pixels across.
read -r bx0 by0 bx1 by1 <<< "$("$png_ink" out.png colour 0000ff "$rx0" "$ry0" $((rx0 + 479)) "$ry1")"
[ -n "${by1:-}" ] || fail "no blue in the embedded picture at $rx0 $ry0"
near "$bx0" $((rx0 + 160)) && near "$by0" $((ry0 + 80)) || fail "square at $bx0 $by0, picture at $rx0 $ry0"
near $((bx1 - bx0 + 1)) 160 && near $((by1 - by0 + 1)) 160 || fail "square $bx0-$bx1 x $by0-$by1"
# The linked picture reaches past the page's right edge: it is shrunk whole
# into the room left there, in proportion, its square a third of its width
# from its left and as wide.
read -r kx0 ky0 _ ky1 <<< "$("$png_ink" out.png colour ff0000 $((rx0 + 490)) "$ry0" "$rx1" "$ry1")"
kw=$((rx1 - kx0 + 1)) kh=$((ky1 - ky0 + 1))
[ "$kw" -lt 480 ] || fail "the linked picture is $kw pixels wide: not fitted to the page"
near $((kh * 3)) $((kw * 2)) || fail "the linked picture is $kw x $kh: not in proportion"
read -r lx0 ly0 lx1 ly1 <<< "$("$png_ink" out.png colour 0000ff "$kx0" "$ry0" "$rx1" "$ry1")"
[ -n "${ly1:-}" ] || fail "no blue in the linked picture at $kx0"
near "$lx0" $((kx0 + kw / 3)) && near $((lx1 - lx0 + 1)) $((kw / 3)) ||
  fail "linked square $lx0-$lx1, picture at $kx0, $kw wide"
echo "pictures printed: square at $bx0 $by0 and $lx0 $ly0"
