#!/usr/bin/env bash
# Every C++ file of the project is laid out as .clang-format says; names each
# file that is not, with what clang-format would change. The code of others
# (third_party/) keeps its own layout.
set -euo pipefail
root=${1:?usage: check_format.sh SOURCE_ROOT}
cd "$root"
mapfile -t files < <(find . \( -path ./build -o -path ./third_party -o -path ./.git -o -path ./web/node_modules -o -path ./webpage/node_modules \) -prune \
                       -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
# One call checks them all; only when it finds a fault is each file asked in turn.
clang-format --style=file --dry-run --Werror "${files[@]}" >/dev/null 2>&1 && exit 0
status=0
for file in "${files[@]}"; do
  if ! clang-format --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not laid out as .clang-format says (run clang-format -i $file):" >&2
    clang-format --style=file "$file" | diff -u "$file" - | head -20 >&2 || true
    status=1
  fi
done
exit $status
