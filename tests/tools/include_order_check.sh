#!/usr/bin/env bash
# The include-order check on a scratch copy of libgridwork: it passes on the
# tree as it is, fails once a low floor includes a header of the top floor or
# an include back up closes a circle, and fails for a folder that the written
# order does not place.
#   include_order_check.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$src/scripts/include-order" "$work/scripts/"
cp -r "$src/libgridwork" "$work/libgridwork"
check() { "$work/scripts/include-order" --root "$work" >"$work/out" 2>&1; }

check || { cat "$work/out"; echo "FAILED: the tree itself is out of order"; exit 1; }

# One include of the shell from the model, the lowest floor but one.
printf '#include "shell/task_entry.h"\n' >"$work/libgridwork/model/zz_scratch.cpp"
if check; then cat "$work/out"; echo "FAILED: an include against the order passed"; exit 1; fi
grep -q 'more includes against the order' "$work/out" ||
  { cat "$work/out"; echo "FAILED: no reason given"; exit 1; }
rm "$work/libgridwork/model/zz_scratch.cpp"

# An include back up that closes a circle fails even with the includes' count
# allowed for: the view model reaching up into the objects, which stand on it.
baseline=$work/libgridwork/floors.baseline
cp "$baseline" "$work/baseline.saved"
awk 'NR == 1 { $1 = $1 + 1 } { print }' "$work/baseline.saved" >"$baseline"
printf '#include "objects/object_lists.h"\n' >"$work/libgridwork/views/zz_scratch.cpp"
if check; then cat "$work/out"; echo "FAILED: a new circle passed"; exit 1; fi
grep -q 'more arrows in a circle' "$work/out" ||
  { cat "$work/out"; echo "FAILED: no reason given for the circle"; exit 1; }
rm "$work/libgridwork/views/zz_scratch.cpp"
cp "$work/baseline.saved" "$baseline"

# The same include from the shell itself is in order.
printf '#include "model/cell_store.h"\n' >"$work/libgridwork/shell/zz_scratch.cpp"
check || { cat "$work/out"; echo "FAILED: an include down the order was refused"; exit 1; }
rm "$work/libgridwork/shell/zz_scratch.cpp"

# A new folder must be given its floor.
mkdir "$work/libgridwork/unplaced"
printf '#include "model/cell_store.h"\n' >"$work/libgridwork/unplaced/zz_scratch.cpp"
if check; then cat "$work/out"; echo "FAILED: an unplaced folder passed"; exit 1; fi
grep -q 'is not in libgridwork/floors.txt' "$work/out" ||
  { cat "$work/out"; echo "FAILED: no reason given"; exit 1; }
echo "include order check: all checks passed"
