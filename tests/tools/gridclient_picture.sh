#!/usr/bin/env bash
# gridclient_picture.sh LAUNCHER JAVA JAR PNG_INK WORK: an object's image
# reaches the Java thin client end to end under the shared X server. The
# launcher serves the picture document (a red 120 x 80 PNG with a blue
# 40 x 40 square at (40, 20), embedded at B2) with --client; the project's
# client (a real JVM) asks for the picture's image and writes it as PNG,
# where the square stands a third of the width in and a quarter down.
set -u
launcher=$1 java=$2 jar=$3 png_ink=$4 work=$5
fixtures=$(cd "$(dirname "$0")/.." && pwd)
display=$(cat "$GW_X11_FIXTURE_DIR/display")
failed=0
fail() { echo "FAILED: $1"; failed=1; }
rm -rf "$work"
mkdir -p "$work"
cp "$fixtures/libgridwork/objects/fixtures/picture_document.ms" "$work/pictures.ms"
cp "$fixtures/wqchart/fixtures/square.png" "$work/square.png"
port=$work/port
(cd "$work" && DISPLAY=$display exec "$launcher" --client "$port" pictures.ms) >"$work/launcher.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
for _ in $(seq 600); do
  [ -s "$port" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -s "$port" ] || { cat "$work/launcher.out"; echo "FAILED: no port file"; exit 1; }
client() { timeout 120 "$java" -Djava.awt.headless=true -jar "$jar" "$@"; }

got=$(client --chart "$port" Picture "$work/picture.png") || fail "no image: $got"
read -r name w _ h <<<"$got"
[ "$name" = "Picture:" ] && [ "${w:-0}" -gt 40 ] && [ "${h:-0}" -gt 20 ] || fail "answer: $got"
if [ $failed -eq 0 ]; then
  near() { [ "$1" -ge $(($2 - 2)) ] && [ "$1" -le $(($2 + 2)) ]; }
  read -r rx0 ry0 rx1 ry1 <<<"$("$png_ink" "$work/picture.png" colour ff0000 0 0 $((w - 1)) $((h - 1)))"
  near "$rx0" 0 && near "$ry0" 0 && near "$rx1" $((w - 1)) && near "$ry1" $((h - 1)) ||
    fail "the red picture spans $rx0 $ry0 $rx1 $ry1 of $w x $h"
  read -r bx0 by0 bx1 by1 <<<"$("$png_ink" "$work/picture.png" colour 0000ff 0 0 $((w - 1)) $((h - 1)))"
  near "$bx0" $((w / 3)) && near "$by0" $((h / 4)) && near "$bx1" $((2 * w / 3 - 1)) &&
    near "$by1" $((3 * h / 4 - 1)) || fail "the square spans $bx0 $by0 $bx1 $by1 of $w x $h"
fi
# An object the document lacks gives no image.
client --chart "$port" Nothing "$work/nothing.png" >/dev/null 2>&1 && fail "an image of no object"
[ -e "$work/nothing.png" ] && fail "a file for no object"

[ $failed -eq 0 ] && echo "gridclient picture: all checks passed"
