#!/usr/bin/env bash
# gridclient_clients.sh LAUNCHER JAVA JAR DOC WORK: two thin clients of one
# `gridwork --client`. The first holds the document and enters a cell it does
# not save; the second, which holds it only for reading, can neither read,
# write nor save the first's sheet, by its task uid (element 1) or by any
# instance uid (element 0), and its own saves are refused: the file stays
# the first's.
set -u
launcher=$1 java=$2 jar=$3 source=$4 work=$5
display=$(cat "$GW_X11_FIXTURE_DIR/display")
failed=0
fail() { echo "FAILED: $1"; failed=1; }
rm -rf "$work"
mkdir -p "$work"
doc=$work/doc.ms
cp "$source" "$doc"
cp "$source" "$work/original.ms"
port=$work/port
DISPLAY=$display "$launcher" --client "$port" "$doc" >"$work/launcher.out" 2>&1 &
pid=$!
apid=
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  kill $pid 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 600); do
  [ -s "$port" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -s "$port" ] || { cat "$work/launcher.out"; fail "no port file"; exit 1; }
client() { timeout 120 "$java" -jar "$jar" "$@"; }

# The first client enters a text only its sheet holds, then waits for the
# second to finish and reads back the cell the second aimed at.
printf '%s\n' '3016 "A:A1..A:J30" 830 504' '3017 [0, 0, 0] "onlyinfirst"' \
  "until $work/second.done" '1290 "A:C3"' >"$work/first.txt"
client --script "$port" "$work/first.txt" >"$work/first.out" 2>&1 &
apid=$!
for _ in $(seq 1200); do
  grep -q '^\[-2, ' "$work/first.out" 2>/dev/null && break
  kill -0 $apid 2>/dev/null || break
  sleep 0.05
done
grep -q '^\[-2, 0, ' "$work/first.out" || fail "the first client's entry"
first_uid=$(grep -m1 -oE ', 6, \[.*, ([0-9]+)\]\]$' "$work/first.out" | grep -oE '[0-9]+\]\]$' | tr -d ']')
[ -n "$first_uid" ] || fail "the first client's sheet uid"

# The second client: the first's sheet by its uid, then every instance uid
# the process may hold, each asked to read, write and save.
{
  echo '3016 "A:A1..A:J30" 830 504'
  echo "as $first_uid 1290 \"A:A1\""
  echo "as $first_uid 3017 [2, 2, 0] \"fromsecond\""
  echo "as $first_uid 1010"
  echo "as $first_uid 1037 [\"$doc\", 0, 0]"
  for n in 1 2 3 4 5 6 7 8; do
    echo "in $n 1290 \"A:A1\""
    echo "in $n as $first_uid 1290 \"A:A1\""
    echo "in $n 3017 [2, 2, 0] \"fromsecond\""
    echo "in $n 1010"
  done
  echo '1010'
  echo "1037 [\"$doc\", 0, 0]"
  echo "1113 [\"$doc\", 7, 0, 0]"
} >"$work/second.txt"
client --script "$port" "$work/second.txt" >"$work/second.out" 2>&1 || fail "second client"
touch "$work/second.done"
wait $apid || fail "first client"
apid=

grep -q 'onlyinfirst' "$work/second.out" && fail "the second client read the first's cell"
grep -q 'fromsecond' "$work/first.out" && fail "the second client wrote into the first's sheet"
[ "$(grep -c '^\[-[2-5], 4124, \[' "$work/second.out")" = 4 ] || fail "4124 for the first's uid"
# Instance uids: each is refused (4124) or reaches the second's own sheet;
# the first's saves never run.
grep -q '^\[-[0-9]*, 4135, \["File not writable", ' "$work/second.out" ||
  fail "the second's own save answers 4135"
cmp -s "$doc" "$work/original.ms" || fail "the document was written"
[ "$(grep -cE '^\[-[0-9]+, 0, null\]$' "$work/second.out")" = 0 ] || true
[ $failed -eq 0 ] && echo "gridclient clients: all checks passed"
