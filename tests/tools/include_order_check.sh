#!/usr/bin/env bash
# The include-order check on a scratch copy of libgridwork and the host: it
# passes on the tree as it is, fails on a single include back up the order
# (naming the file and line), and fails for a folder that the written order
# does not place.
#   include_order_check.sh SOURCE_DIR
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$src/scripts/include-order" "$work/scripts/"
cp -r "$src/libgridwork" "$work/libgridwork"
mkdir -p "$work/host"
cp "$src/host/floors.txt" "$work/host/"
cp -r "$src/host/src" "$work/host/src"
check() { "$work/scripts/include-order" --root "$work" >"$work/out" 2>&1; }

check || { cat "$work/out"; echo "FAILED: the tree itself is out of order"; exit 1; }

# One include back up fails, whether it skips many floors (the shell from the
# model) or only one (the objects from the view model, which they stand on).
for scratch in 'model/zz_scratch.cpp shell/task_entry.h' 'views/zz_scratch.h objects/object_lists.h'; do
  set -- $scratch
  printf '#include "%s"\n' "$2" >"$work/libgridwork/$1"
  if check; then cat "$work/out"; echo "FAILED: an include against the order passed ($1)"; exit 1; fi
  grep -q "libgridwork/$1:1: $2 runs back up the order" "$work/out" ||
    { cat "$work/out"; echo "FAILED: the include is not named ($1)"; exit 1; }
  rm "$work/libgridwork/$1"
done
check || { cat "$work/out"; echo "FAILED: the tree is not back in order"; exit 1; }

# An include down the order, the model from the shell, passes.
printf '#include "model/cell_store.h"\n' >"$work/libgridwork/shell/zz_scratch.cpp"
check || { cat "$work/out"; echo "FAILED: an include down the order was refused"; exit 1; }
rm "$work/libgridwork/shell/zz_scratch.cpp"

# The host's files include by the path from their own folder: the interpreter
# may not reach the X layer, the X layer may reach the interpreter.
printf '#include "../x11/x_layer.h"\n' >"$work/host/src/interpreter/zz_scratch.cpp"
if check; then cat "$work/out"; echo "FAILED: a host include against the order passed"; exit 1; fi
grep -q "host/src/interpreter/zz_scratch.cpp:1: ../x11/x_layer.h runs back up the order" "$work/out" ||
  { cat "$work/out"; echo "FAILED: the host include is not named"; exit 1; }
rm "$work/host/src/interpreter/zz_scratch.cpp"
printf '#include "../interpreter/value_ops.h"\n' >"$work/host/src/x11/zz_scratch.cpp"
check || { cat "$work/out"; echo "FAILED: a host include down the order was refused"; exit 1; }
rm "$work/host/src/x11/zz_scratch.cpp"

# A new folder must be given its floor.
mkdir "$work/libgridwork/unplaced"
printf '#include "model/cell_store.h"\n' >"$work/libgridwork/unplaced/zz_scratch.cpp"
if check; then cat "$work/out"; echo "FAILED: an unplaced folder passed"; exit 1; fi
grep -q 'is not in libgridwork/floors.txt' "$work/out" ||
  { cat "$work/out"; echo "FAILED: no reason given"; exit 1; }
echo "include order check: all checks passed"
