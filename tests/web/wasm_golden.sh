#!/usr/bin/env bash
# probit-batch compiled to WebAssembly and run under Node against the native
# probit-batch: the same standard output, standard error, exit status and
# output files, byte for byte, on every example and test data file in each
# way of calling it; and both give the golden files of tests/data/golden from
# the cases of tests/web/golden-cases (the saves of the golden tests as data
# files: title, then the rows as typed). The lines of the saved files that
# carry the clock of the save are masked, as the golden tests mask them.
#
# Usage: wasm_golden.sh NATIVE-PROBIT-BATCH WASM-PROBIT-BATCH.JS
# (NODE names the node program when it is not `node` on the path.)
set -uo pipefail

native=$(realpath "$1")
wasm=$(realpath "$2")
node=${NODE:-node}
source_dir=$(realpath "$(dirname "$0")/../..")
golden_dir=$source_dir/tests/data/golden
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
runs=0

fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The data files, the same in each build's folder: the examples, the files of
# the edge cases, the saved data files among the golden files, and the golden
# cases. Output files left beside the examples by an earlier run are not data.
for build in native wasm; do
  mkdir -p "$work/$build"/{examples,data,golden-data,golden-cases}
  for file in "$source_dir"/examples/*.txt; do
    case $file in *-0_output.txt | *-1_fig.txt | *"Normal density"*) continue ;; esac
    cp "$file" "$work/$build/examples/"
  done
  cp "$source_dir"/tests/data/*.txt "$work/$build/data/"
  cp "$golden_dir"/*-data.txt "$work/$build/golden-data/"
  cp "$source_dir"/tests/web/golden-cases/*.txt "$work/$build/golden-cases/"
  cp "$source_dir"/examples/diagnostic-tests.csv "$source_dir"/examples/season.csv "$work/$build/examples/"
  mkdir -p "$work/$build/tables"
  cp "$source_dir"/tests/data/tables/*.csv "$source_dir"/tests/data/tables/*.tsv "$work/$build/tables/"
done
cd "$work/native"
examples=(examples/*.txt)
all=(examples/*.txt data/*.txt golden-data/*.txt golden-cases/*.txt)

# Runs probit-batch with these arguments in each build's folder and compares
# what the two print and how they end.
compare_run() {
  runs=$((runs + 1))
  (cd "$work/native" && "$native" "$@" >"$work/out.native" 2>"$work/err.native")
  local native_status=$?
  (cd "$work/wasm" && "$node" "$wasm" "$@" >"$work/out.wasm" 2>"$work/err.wasm")
  local wasm_status=$?
  local call="probit-batch $*"
  [ "$native_status" -eq "$wasm_status" ] ||
    fail "$call: exit status $wasm_status under Node, $native_status natively"
  cmp -s "$work/out.native" "$work/out.wasm" ||
    { fail "$call: standard output differs"; diff "$work/out.native" "$work/out.wasm" | head -8; }
  cmp -s "$work/err.native" "$work/err.wasm" ||
    { fail "$call: standard error differs"; diff "$work/err.native" "$work/err.wasm" | head -8; }
}

# The file with the lines that carry the clock of a save replaced: the
# report's date and time (lines 2 and 3), a normal-curve file's line 3.
masked() {
  case $1 in
    *-0_output.txt) sed '2,3s/.*/(clock)\r/' "$1" ;;
    *"Normal density"*) sed '3s/.*/(clock)\r/' "$1" ;;
    *) cat "$1" ;;
  esac
}

# Every way of calling: writing the files (on as many threads as the build
# can have, and on four, which the WebAssembly build cannot start and so runs
# on its one), summaries, tables, comparisons, the models, the chosen fits,
# wrong usage, the conventions (the profile-likelihood limits searched alike)
# and the synergism ratios.
compare_run "${all[@]}"
compare_run --jobs 4 --only report,fig "${examples[@]}" golden-cases/example.txt
compare_run --no-files --ld 1,25,50,95,99.9 "${all[@]}"
compare_run --summary "${all[@]}"
compare_run --summary --ld 10,50,99.9 "${all[@]}"
compare_run --compare examples/example.txt "${examples[@]}" data/more-dead.txt
compare_run --compare examples/example.txt --ld 50,95 "${examples[@]}" golden-cases/*.txt
compare_run --compare examples/example.txt --summary "${all[@]}"
compare_run --compare examples/example.txt --summary --tests "${examples[@]}"
compare_run --compare examples/resistant.txt --summary --ld 25,50 "${examples[@]}"
compare_run --compare data/more-dead.txt "${examples[@]}"
compare_run --models "${all[@]}"
compare_run --models --summary --natural estimated "${all[@]}"
compare_run --model logit --fit ml --summary "${all[@]}"
compare_run --model cloglog --fit ml --natural estimated "${all[@]}"
compare_run --model probit --fit ml --compare examples/example.txt "${examples[@]}"
compare_run --model logit --compare examples/example.txt --summary --tests "${examples[@]}"
compare_run --help
compare_run
compare_run --only data examples/example.txt
compare_run --ld 0,50 examples/example.txt
compare_run --diagnostic examples/diagnostic-tests.csv
compare_run --diagnostic examples/diagnostic-tests.csv --scheme cdc --summary
compare_run --diagnostic-dose examples/example.txt
compare_run --diagnostic-dose examples/fumigant.txt --ld 95 --times 3 --model logit --fit ml --summary
compare_run --heterogeneity always --summary "${all[@]}"
compare_run --heterogeneity never --limits delta --measure concentration --ld 10,50,99 "${examples[@]}"
compare_run --fit ml --limits profile --ld 1,50,99.9 "${all[@]}"
compare_run --model cloglog --fit ml --natural estimated --limits profile --summary "${examples[@]}"
compare_run --compare examples/example.txt --synergist examples/resistant.txt=examples/resistant-pbo.txt \
  --heterogeneity always "${examples[@]}"
compare_run --compare examples/example.txt --summary --ld 25,50 \
  --synergist examples/resistant.txt=examples/resistant-pbo.txt "${examples[@]}"
compare_run --diagnostic-dose examples/fumigant.txt --measure time --fit ml --limits profile --summary
# Tables, as text (a workbook is read natively only, and by the page).
for table in tables/*.csv tables/*.tsv; do compare_run --table "$table" --summary; done
compare_run --table examples/season.csv --compare "Kisumu / Deltamethrin" --ld 50,90 --data-files season-files
compare_run --table tables/bad-cells.csv --models --pool-replicates
compare_run --table examples/season.csv --diagnostic-dose "Busia / Deltamethrin" --summary
compare_run --table tables/season.csv --columns "population=Site,dose=Conc (mg/L),tested=Total,dead=Rep"

# The output files the runs wrote: the same files, the same bytes.
(cd "$work/native" && find . -type f | sort) >"$work/files.native"
(cd "$work/wasm" && find . -type f | sort) >"$work/files.wasm"
cmp -s "$work/files.native" "$work/files.wasm" ||
  { fail "the two builds wrote different files"; diff "$work/files.native" "$work/files.wasm" | head -8; }
compared=0
while IFS= read -r file; do
  [ -f "$work/wasm/$file" ] || continue
  compared=$((compared + 1))
  cmp -s <(masked "$work/native/$file") <(masked "$work/wasm/$file") ||
    { fail "$file differs"; diff <(masked "$work/native/$file") <(masked "$work/wasm/$file") | head -6; }
done <"$work/files.native"

# The golden files, from both builds.
goldens=0
for golden in "$golden_dir"/*; do
  name=$(basename "$golden")
  case $name in *-data.txt) continue ;; esac  # data files: probit-batch reads them, writes none
  goldens=$((goldens + 1))
  for build in native wasm; do
    written=$work/$build/golden-cases/$name
    if [ ! -f "$written" ]; then
      fail "$build: golden-cases wrote no $name"
    elif ! cmp -s <(masked "$written") <(masked "$golden"); then
      fail "$build: $name differs from its golden file"
      diff <(masked "$written") <(masked "$golden") | head -6
    fi
  done
done

echo "$runs calls, $compared output files and $goldens golden files compared: $failures differences"
[ "$failures" -eq 0 ]
