#!/usr/bin/env bash
# The one-rename check: it passes on the tree as it is and, on a scratch copy,
# fails on a rename outside the runtime's file replacement (naming the file and
# line), whatever its spelling, while the tests and comments may name it.
#   one_rename_check.sh SOURCE_DIR
set -euo pipefail
src=$1
"$src/scripts/one-rename" >/dev/null || { "$src/scripts/one-rename"; echo "FAILED: the tree renames"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/host" "$work/tests" "$work/runtime/src"
check() { "$src/scripts/one-rename" --root "$work" >"$work/out" 2>&1; }
printf '  if (::rename(a, b) != 0) return errno;\n' >"$work/runtime/src/file_replace.cpp"
printf '  std::rename(a, b);  // a test may\n' >"$work/tests/t.cpp"
printf '// rename(a, b) in a comment, "rename(" in a text, o.rename(x), RenameFolder(x)\n' \
  >"$work/host/quiet.cpp"
check || { cat "$work/out"; echo "FAILED: a tree without renames was refused"; exit 1; }
for call in 'std::rename(a, b)' '::renameat(d, a, d, b)' 'fs::rename(a, b, ec)' \
            'std::filesystem::rename(a, b)' 'rename (a, b)'; do
  printf 'int f() {\n  %s;\n}\n' "$call" >"$work/host/w.cpp"
  if check; then cat "$work/out"; echo "FAILED: $call passed"; exit 1; fi
  grep -q "host/w.cpp:2: $call;" "$work/out" || { cat "$work/out"; echo "FAILED: $call not named"; exit 1; }
done
echo "one rename check: all checks passed"
