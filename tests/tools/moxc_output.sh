#!/usr/bin/env bash
# moxc_output.sh MOXC SOURCE WORK: `moxc -o OUT` writes OUT through a new file
# of its own, so a link planted at OUT.tmp leaves the link's target untouched.
set -u
moxc=$1 source=$2 work=$3
failed=0
fail() { echo "FAILED: $1"; failed=1; }
rm -rf "$work"
mkdir -p "$work"
echo "keep me" >"$work/victim"
ln -s "$work/victim" "$work/x.s.tmp"
"$moxc" -o "$work/x.s" "$source" || fail "moxc failed"
[ "$(cat "$work/victim")" = "keep me" ] || fail "the planted link's target was written"
[ -L "$work/x.s.tmp" ] || fail "the planted link went"
grep -q . "$work/x.s" || fail "no output"
# A second run replaces the output whole, leaving nothing beside it.
"$moxc" -o "$work/x.s" "$source" || fail "moxc failed again"
[ "$(ls "$work" | sort | tr '\n' ' ')" = "victim x.s x.s.tmp " ] || fail "left: $(ls "$work")"
[ $failed -eq 0 ] && echo "moxc output: all checks passed"
