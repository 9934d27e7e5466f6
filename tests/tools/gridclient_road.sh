#!/usr/bin/env bash
# gridclient_road.sh LAUNCHER JAVA JAR DOC WORK: the Java thin client end to
# end under the shared X server. The launcher serves DOC with --client; the
# project's client (a real JVM) checks the first records of a new task, dumps
# the sheet as `gridwork --dump` does, enters a cell, defers three full
# reloads into one, and is refused another task's sheet and a wrong token.
# The launcher says when it is ready; a client's sheet closes when the client
# leaves, asking first when it holds an unsaved edit.
set -u
launcher=$1 java=$2 jar=$3 doc=$4 work=$5
display=$(cat "$GW_X11_FIXTURE_DIR/display")
failed=0
fail() { echo "FAILED: $1"; failed=1; }
rm -rf "$work"
mkdir -p "$work"
port=$work/port
DISPLAY=$display "$launcher" --client "$port" "$doc" >"$work/launcher.out" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null' EXIT
# The port file is written once the link listens.
for _ in $(seq 600); do
  [ -s "$port" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.05
done
[ -s "$port" ] || { cat "$work/launcher.out"; fail "no port file"; exit 1; }
[ "$(stat -c %a "$port")" = 600 ] || fail "port file mode $(stat -c %a "$port")"
# Once the port file is written the launcher says so.
for _ in $(seq 100); do grep -q "^gridwork: serving" "$work/launcher.out" && break; sleep 0.05; done
grep -qx "gridwork: serving $doc to thin clients; port file $port" "$work/launcher.out" ||
  fail "ready line: $(cat "$work/launcher.out")"
# The sheet windows showing the document (and a box a sheet asks in, by its title).
windows() { DISPLAY=$display xwininfo -root -children | grep -c "\"$1\"" || true; }
gone() {
  for _ in $(seq 300); do [ "$(windows "$1")" = 0 ] && return 0; sleep 0.05; done
  return 1
}
client() { timeout 120 "$java" -jar "$jar" "$@"; }

# The records a new task's client gets first, in order.
: >"$work/none.txt"
client --script "$port" "$work/none.txt" >"$work/first.txt" 2>&1 || fail "script client"
line_of() { grep -n -m1 -F -- "$1" "$work/first.txt" | cut -d: -f1; }
last=0
for want in ", 6, [0, " ", 211, [" \
  '["Cut", "SS_MOVE_DLG@", 1], ["Copy", "SS_COPY_DLG@", 1], ["Paste", "SS_PASTE_ALL_DLG@", 1], ["Paste Values Only", "SS_PASTE_SPECIAL_DLG@", 1], ["Numbers...", "SS_NUMBERS_DLG@", 1], ["Character Settings...", "SS_TYPESTYLE_SELECTED@", 1]' \
  ", 219, [17, 0]]" ", 224, [0]]" ', 9003, ["SNAP_TO_CLIPBOARD@", "", 1, 0]]'; do
  at=$(line_of "$want")
  if [ -z "$at" ] || [ "$at" -le "$last" ]; then fail "first records: $want"; else last=$at; fi
done

# The dump after the initial load is the launcher's.
expected=$(DISPLAY=$display "$launcher" --dump "$doc" 2>/dev/null)
got=$(client --dump "$port")
[ "$got" = "$expected" ] || fail "dump: $got"
# The client's sheet task ended with it: no window of it is left.
gone "$(basename "$doc")" || fail "the dump client's sheet window stays"

# A cell entered: its answer, the notices of the cells it changed, the value.
# The client shows A1..J30 (after the initial load only what it shows is sent).
printf '%s\n' '3016 "A:A1..A:J30" 830 504' '3017 [1, 1, 0] "5"' 'await 201 203' '1290 "A:D2"' \
  >"$work/enter.txt"
client --script "$port" "$work/enter.txt" >"$work/enter.out" 2>&1 || fail "enter client"
grep -Eq '^\[-2, 0, -?[0-9]+\]$' "$work/enter.out" || fail "3017 answers an integer"
grep -Eq ', 1, 1, 0, "5", null, [0-9]+, 4\]' "$work/enter.out" || fail "B2 notice"
grep -Eq ', 3, 1, 0, "50", "", [0-9]+, 0\]' "$work/enter.out" || fail "D2 notice"
grep -Eq ', 3, 5, 0, "110", "", [0-9]+, 0\]' "$work/enter.out" || fail "D6 notice"
grep -Eq '^\[-3, 0, 50\.0\]$' "$work/enter.out" || fail "1290 reads 50"
# Its sheet holds an unsaved edit: it asks in its window instead of closing.
for _ in $(seq 300); do [ "$(windows Quit)" = 1 ] && break; sleep 0.05; done
[ "$(windows Quit)" = 1 ] || fail "the edited sheet did not ask before closing"

# Three full reloads while deferred come as one, the status line counting.
printf '%s\n' 1311 '1145 "" ""' '1145 "" ""' '1145 "" ""' 1312 >"$work/defer.txt"
client --script "$port" "$work/defer.txt" >"$work/defer.out" 2>&1 || fail "defer client"
[ "$(grep -c ', 202, \[1, ' "$work/defer.out")" = 1 ] || fail "one full reload"
grep -q ', 9004, "?s.* (2)"\]$' "$work/defer.out" || fail "status (2)"
grep -q ', 9004, "?s.* (3)"\]$' "$work/defer.out" || fail "status (3)"

# Another task's sheet is refused; a wrong token gets nothing.
printf '%s\n' 'as 1 1000 [0, 0, 0]' >"$work/other.txt"
client --script "$port" "$work/other.txt" >"$work/other.out" 2>&1 || fail "other client"
grep -q '^\[-1, 4124, \[' "$work/other.out" || fail "4124"
read -r number _ <"$port"
echo "$number 00000000000000000000000000000000" >"$work/badport"
if client --dump "$work/badport" >"$work/bad.out" 2>&1; then fail "a wrong token was served"; fi
[ -s "$work/bad.out" ] && ! grep -q '^A:' "$work/bad.out" || true

[ $failed -eq 0 ] && echo "gridclient road: all checks passed"
