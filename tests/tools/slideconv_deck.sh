#!/usr/bin/env bash
# slideconv_deck.sh TOOL DECK OUTPUT: runs the slideconv front end on the
# 3-slide deck under the shared X server and checks what it prints and writes:
# the summary lines before the filter's progress, the task names of the
# reading order with a per mille that never falls, the result, and the
# graphics text document's first and last lines.
set -u
tool=$1 deck=$2 out=$3
display=$(cat "$GW_X11_FIXTURE_DIR/display")
rm -f "$out"
lines=$(DISPLAY=$display "$tool" "$deck" "$out")
status=$?
failed=0
fail() { echo "FAILED: $1"; failed=1; }

[ $status -eq 0 ] || fail "exit status $status"
grep -qx "summary: Title:                              'Quarterly Report'" <<<"$lines" || fail "title line"
first_task=$(grep -n '^task: ' <<<"$lines" | head -1 | cut -d: -f1)
last_summary=$(grep -n '^summary: ' <<<"$lines" | tail -1 | cut -d: -f1)
[ -n "$first_task" ] && [ -n "$last_summary" ] && [ "$last_summary" -lt "$first_task" ] ||
  fail "summary before progress"
tasks=$(grep '^task: ' <<<"$lines" | cut -c7-)
expected="Processing Current User Stream ...
Processing Picture Stream ...
Processing Document Information ...
Processing Main Master...
Reading Slide 1 ...
Reading Slide 2 ...
Reading Slide 3 ...
Reading Notes 1 ...
Reading Notes 2 ...
Reading Notes 3 ...
Done"
[ "$tasks" = "$expected" ] || fail "task names: $tasks"
grep '^taskstatus: ' <<<"$lines" | cut -c13- |
  awk 'NR > 1 && $1 < last { bad = 1 } { last = $1 } END { exit bad || last != 1000 }' ||
  fail "per mille falls or does not end at 1000"
[ "$(tail -1 <<<"$lines")" = "Import completed." ] || fail "result"
[ "$(head -1 "$out")" = "*BEGIN GRAPHICS VERSION=441/420 ENCODING=7BIT" ] || fail "first line"
[ "$(grep -v '^$' "$out" | tail -1)" = "*END GRAPHICS" ] || fail "last line"
if [ $failed -ne 0 ]; then
  echo "$lines"
  exit 1
fi
echo "slideconv deck: all checks passed"
