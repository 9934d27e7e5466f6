#!/usr/bin/env bash
# Each deliverable's dynamic symbols are exactly the names its version script
# exports: no template instance of the C++ library and no linker symbol
# leaves a library beside its entry points.
#   exports_check.sh LIBRARY MAP [LIBRARY MAP]...
set -euo pipefail
status=0
while [ $# -ge 2 ]; do
  lib=$1 map=$2
  shift 2
  want=$(sed -n '/global:/,/local:/p' "$map" | { grep -o '^ *[A-Za-z_][A-Za-z0-9_]*;' || true; } |
         tr -d ' ;' | sort)
  have=$(nm -D --defined-only "$lib" | awk '{print $3}' | sort)
  if [ "$want" != "$have" ]; then
    echo "FAILED: $(basename "$lib") exports other names than $map:"
    { diff <(echo "$want") <(echo "$have") || true; } | { grep '^[<>] .' || true; } |
      sed 's/^</  missing/; s/^>/  extra/'
    status=1
  else
    echo "$(basename "$lib"): $(echo "$have" | wc -l) entry points, as its map lists"
  fi
done
exit $status
