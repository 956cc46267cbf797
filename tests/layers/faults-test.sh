#!/usr/bin/env bash
# The include table's check on a small tree: it passes the clean tree, then
# fails with the right message for each fault added to it in turn.
set -euo pipefail
check="$1"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/low" "$tree/src/high/sub" "$tree/tests/high" "$tree/tools/gen"
printf '#pragma once\n' > "$tree/src/low/Low.h"
printf '#pragma once\n#include "low/Low.h"\n' > "$tree/src/high/High.h"
printf '#include "high/High.h"\n#include "high/sub/Local.h"\n' > "$tree/src/high/sub/Deep.cpp"
printf '#pragma once\n' > "$tree/src/high/sub/Local.h"
printf '#include "high/High.h"\n#include "high/Fixture.h"\n' > "$tree/tests/high/HighTest.cpp"
printf '#pragma once\n' > "$tree/tests/high/Fixture.h"
printf 'target_include_directories(gen PRIVATE "${CMAKE_SOURCE_DIR}/src/low")\n' > "$tree/tools/gen/CMakeLists.txt"
cat > "$tree/table.txt" <<'TABLE'
low:
high: low
tests: high
tools/gen: low
TABLE

expect() {  # expect MESSAGE: the check fails and says MESSAGE
  local out status=0
  out="$("$check" "$tree/table.txt" "$tree")" || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF -- "$1" <<<"$out"; then
    echo "expected a failure saying: $1"; echo "got (exit $status):"; echo "$out"; exit 1
  fi
}

"$check" "$tree/table.txt" "$tree" || { echo "the clean tree failed"; exit 1; }

printf '#include "high/High.h"\n' > "$tree/src/low/Up.cpp"
expect 'src/low/Up.cpp:1: low does not use high ("high/High.h")'
rm "$tree/src/low/Up.cpp"

printf '#include "../High.h"\n' > "$tree/src/high/sub/Climb.cpp"
expect 'src/high/sub/Climb.cpp:1: "../High.h" climbs out of its folder'
rm "$tree/src/high/sub/Climb.cpp"

printf '#include "src/low/Low.h"\n' > "$tree/tests/high/Root.cpp"
expect 'tests/high/Root.cpp:1: "src/low/Low.h" is spelled from the tree'
rm "$tree/tests/high/Root.cpp"

mkdir "$tree/src/stray" && printf '#pragma once\n' > "$tree/src/stray/Stray.h"
expect 'src/stray/Stray.h: its folder is not in the include table'
rm -r "$tree/src/stray"

printf 'target_include_directories(gen PRIVATE\n  "${CMAKE_SOURCE_DIR}/src")\n' > "$tree/tools/gen/CMakeLists.txt"
expect 'tools/gen/CMakeLists.txt: puts the whole of src/ on an include path'
printf '\n' > "$tree/tools/gen/CMakeLists.txt"

sed -i 's/^low:$/low: high/' "$tree/table.txt"
expect 'include table: circle: high -> low -> high'
sed -i 's/^low: high$/low: nowhere/' "$tree/table.txt"
expect 'low: uses nowhere, which the table does not declare'
echo "every fault found"
