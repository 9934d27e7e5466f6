#!/usr/bin/env bash
# gridclient_tempfiles.sh LAUNCHER JAVA JAR DOC WORK: what a `gridwork --client`
# leaves behind. A client's sheet task makes a temporary file (an object's
# data file, command 1224) in the folder TMPDIR names; the launcher ended by
# SIGINT leaves neither it nor its port file. A port file left by a launcher
# killed outright does not stop the next start; one a live launcher holds
# does.
set -u
launcher=$1 java=$2 jar=$3 source=$4 work=$5
display=$(cat "$GW_X11_FIXTURE_DIR/display")
failed=0
fail() { echo "FAILED: $1"; failed=1; }
rm -rf "$work"
mkdir -p "$work/tmp"
cp "$source" "$work/chart.ms"
port=$work/port
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null' EXIT
start() {  # start OUT: a launcher serving the document, its pid in $served
  (cd "$work" && TMPDIR=$work/tmp DISPLAY=$display exec "$launcher" --client "$port" chart.ms) \
    >"$1" 2>&1 &
  served=$!
  pids+=("$served")
}
await_port() {  # await_port OLD: until the port file holds a line other than OLD
  for _ in $(seq 600); do
    [ -s "$port" ] && [ "$(cat "$port")" != "$1" ] && return 0
    kill -0 "$served" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

start "$work/first.out"
await_port "" || { cat "$work/first.out"; fail "no port file"; exit 1; }
printf '%s\n' '1224 "Sales"' "until $work/stop" >"$work/client.txt"
timeout 120 "$java" -jar "$jar" --script "$port" "$work/client.txt" >"$work/client.out" 2>&1 &
client=$!
pids+=("$client")
for _ in $(seq 1200); do
  grep -q '^\[-1, ' "$work/client.out" 2>/dev/null && break
  sleep 0.05
done
made=$(grep -m1 -oE '^\[-1, 0, "[^"]*"\]$' "$work/client.out" | cut -d'"' -f2)
case "$made" in
  "$work"/tmp/pc*.mg) [ -f "$made" ] || fail "the data file $made is not there" ;;
  *) fail "1224 answered: $(grep -m1 '^\[-1, ' "$work/client.out")" ;;
esac
kill -INT "$served"
wait "$served" || fail "the launcher ended with $? on SIGINT"
left=$(ls -A "$work/tmp")
[ -z "$left" ] || fail "left in the temporary folder: $left"
[ -e "$port" ] && fail "the port file stayed"
touch "$work/stop"
wait "$client" 2>/dev/null

# A launcher killed outright leaves its port file; the next start replaces it.
start "$work/killed.out"
await_port "" || fail "no port file for the launcher to kill"
killed=$(cat "$port")
kill -KILL "$served"
wait "$served" 2>/dev/null
[ -s "$port" ] || fail "the killed launcher's port file went"
start "$work/next.out"
await_port "$killed" || { cat "$work/next.out"; fail "the next start did not replace the port file"; }
live=$served
# One that a live launcher holds is refused as ever.
start "$work/second.out"
wait "$served" && fail "a second launcher took a live launcher's port file"
grep -q "File exists" "$work/second.out" || fail "second launcher: $(cat "$work/second.out")"
kill -0 "$live" 2>/dev/null || fail "the live launcher went"
kill -INT "$live"
wait "$live" 2>/dev/null
[ $failed -eq 0 ] && echo "gridclient temporary files: all checks passed"
