#!/usr/bin/env bash
# The web page's compiled analysis under Node against its binding built
# natively: driven by the same script of requests, over every example and
# test data file (read, Run, every chart, lethal doses at levels, the
# converters, the saved files; typed rows, good and bad; the summary of all
# files; a comparison of strains with its models, fits, levels and saves),
# they give the same answers and the same files, byte for byte (the lines
# with the clock of a save masked). Then the golden files from the module.
#
# Also with probit-batch, as the desktop program analyses files without a
# window: the summary of all files is the table of probit-batch --summary,
# and each file's saved output the files probit-batch writes for it.
#
# Usage: module_session.sh SESSION-DRIVER MODULE.JS PROBIT-BATCH
# (NODE names the node program when it is not `node` on the path.)
set -uo pipefail

driver=$(realpath "$1")
module=$(realpath "$2")
batch=$(realpath "$3")
node=${NODE:-node}
root=$(realpath "$(dirname "$0")/../..")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

files=()
for file in "$root"/examples/*.txt "$root"/tests/data/*.txt "$root"/tests/web/golden-cases/*.txt; do
  case $file in *-0_output.txt | *-1_fig.txt | *"Normal density"*) continue ;; esac
  files+=("${file#"$root"/}")
done

# The requests. A file's name in the module's folder is its folder and name
# with "/" as "_", so that names from two folders stay apart.
{
  echo "put bad.png webpage/page/style.css"
  for file in "${files[@]}"; do
    name=${file//\//_}
    echo "put $name $file"
    echo "read $name"
    echo "run"
    for chart in mortality probit probit5 probit-mortality fl-logdose fl-probit next next; do echo "chart $chart"; done
    echo "levels 1, 25, 50, 99.9"
    echo "levels 0, 50"
    for row in "0|5.5" "1|50" "2|90" "3|4.8" "1|abc" "0|1e400"; do echo "convert $row"; done
    echo "save"
    echo "files"
    echo "edit"
    echo "save A typed title|typed-$name"
    echo "files"
  done
  echo "read bad.png"
  echo "example"
  echo "run 0|49|0;2.6|50|6;3.8|48|16;5.1|46|24;7.7|49|42;10.2|50|44"
  echo "save Typed example|typed"
  echo "files"
  echo "run 0|49|0;2.6|50|6;3.8|48|52"
  echo "run 0|49|0;2.6|50|6;;5.1|46|24"
  echo "run 0|49|0;2.6,1|50|6;3.8|48|16"
  echo "summary $(IFS='|'; echo "${files[*]//\//_}")|bad.png"
  echo "files"
  echo "compare-add examples_example.txt|examples_resistant.txt|examples_field.txt|examples_example.txt|bad.png"
  echo "compare-add-run"
  echo "compare-levels 10, 50, 95"
  echo "compare-levels 50, 101"
  echo "compare-reference 1"
  echo "compare-label 2|Field strain"
  echo "compare-move 2|-1"
  echo "compare-view 1"
  for model in 0 1 2; do for fit in 0 1 2; do echo "compare-fit $model|$fit"; done; done
  echo "compare-save strains"
  echo "files"
  echo "compare-remove 0"
  echo "compare-undo"
  echo "compare-remove -1"
  echo "compare-undo"
  echo "compare-save strains.csv"
  echo "files"
  # The conventions: every rule and kind of limits with the classic fit
  # (profile likelihood refused, the boxes keeping what holds) and by
  # maximum likelihood, the classic fit refused while the limits are
  # profile likelihood, every measure, a synergist's mark kept through a
  # move, a removal and its undoing, the limits compared of each dataset,
  # the saves, and boxes out of range changing nothing.
  echo "conventions"
  echo "compare-remove -1"
  echo "compare-add examples_example.txt|examples_resistant.txt|examples_resistant-pbo.txt|examples_fumigant.txt"
  echo "compare-synergist 2|2"
  echo "compare-synergist 2|9"
  echo "compare-synergist 9|1"
  for fit in 0 1; do
    echo "compare-fit 0|$fit"
    for rule in 0 1 2; do for limits in 0 1 2; do echo "compare-conventions $rule|$limits"; done; done
  done
  echo "compare-fit 0|0"
  echo "compare-conventions 3|0"
  for measure in 0 1 2 3; do echo "compare-measure $measure"; done
  for index in -1 0 1 2 3 4; do echo "compare-limits $index"; done
  echo "compare-save conventions"
  echo "files"
  echo "compare-workbook conventions.xlsx|1"
  echo "files"
  echo "compare-move 2|-1"
  echo "compare-limits 1"
  echo "compare-remove 2"
  echo "compare-undo"
  echo "compare-remove 1"
  echo "compare-synergist 1|0"
  echo "put examples_diagnostic-tests.csv examples/diagnostic-tests.csv"
  echo "diagnostic"
  echo "diagnostic-add examples_diagnostic-tests.csv"
  echo "diagnostic-add examples_example.txt"
  echo "diagnostic-add bad.png"
  echo "diagnostic-save tests"
  echo "files"
  echo "diagnostic-scheme 1"
  echo "diagnostic-save tests.csv"
  echo "files"
  echo "diagnostic-scheme-file examples_example.txt"
  echo "diagnostic-clear"
  echo "diagnostic-save tests"
  # The discriminating dose by every rule, kind of limits and measure, of a
  # data file and of the last Run (none shown, then the fumigation test's),
  # and the faults of its level, multiple, file and boxes; the dose worked
  # again by other boxes from the last reference that gave one (none yet, the
  # file, the last Run as it was when its dose was given), and refused.
  echo "diagnostic-dose-again 99|2|0|0|0|0|0"
  for measure in 0 1 2; do
    for rule in 0 1 2; do for limits in 0 1 2; do echo "diagnostic-dose examples_fumigant.txt|99|2|0|1|$rule|$limits|$measure"; done; done
  done
  echo "diagnostic-dose examples_fumigant.txt|95|3|1|0|1|0|1"
  echo "diagnostic-dose examples_fumigant.txt|99|2|0|0|0|2|0"
  echo "diagnostic-dose examples_fumigant.txt|90, 99|2|0|0|0|0|2"
  echo "diagnostic-dose examples_fumigant.txt|99|0|0|0|0|0|0"
  echo "diagnostic-dose bad.png|99|2|0|0|0|0|0"
  echo "diagnostic-dose examples_fumigant.txt|99|2|0|0|0|0|3"
  echo "diagnostic-dose-again 99|2|0|1|1|2|1"
  echo "diagnostic-dose-again 99|2|0|0|0|2|0"
  echo "diagnostic-dose |99|2|2|2|1|1|1"
  echo "read examples_fumigant.txt"
  echo "run"
  echo "diagnostic-dose |99|2|2|2|1|1|1"
  # Tables: CSV and TSV read by the compiled code, a workbook's grid as the
  # page hands it over, the columns changed, the datasets added, the
  # workbook's sheets and their CSV files, a dataset as a data file.
  for table in season.csv season-utf16.tsv decimal-comma.csv latin1.csv title-block.csv percent.csv bad-cells.csv; do
    echo "put tables_$table tests/data/tables/$table"
    echo "table-open tables_$table"
  done
  echo "table-open bad.png"
  echo "table-open tables_season.csv"
  echo "table-column 1|-1"
  echo "table-column 2|3"
  echo "table-column 2|2"
  echo "table-replicates 1"
  echo "table-read"
  echo "compare-remove -1"
  echo "compare-add-table"
  echo "table-open tables_bad-cells.csv"
  echo "table-read"
  echo "compare-add-table 0,1,7"
  printf 'table-grid g.xlsx|xlsx|Season|Notes\x1dSeason|1 1 0 5,2 3 4 5|1\x1dtSeason 2026|2\x1dtSite\x1dtConc\x1d\x1d\x1dtNumber|3\x1d\x1d\x1d\x1d\x1dttested\x1dtdead|4\x1dtA\x1dn0\x1d\x1d\x1dn20\x1dn1|5\x1dtA\x1dn2\x1d\x1d\x1dn20\x1dp0.5|6\x1dtA\x1dn4\x1d\x1d\x1dn20\x1df\n'
  echo "table-read"
  echo "compare-add-table"
  echo "compare-workbook season.xlsx|1"
  echo "files"
  echo "compare-workbook season.xlsx|0"
  echo "compare-export 0|lab.txt"
  echo "files"
  echo "compare-export 99|none.txt"
  # The discriminating dose of a dataset of a table, from the column
  # dialog's datasets (the columns as proposed again); refused datasets, a
  # table of none, and the faults of its index and boxes.
  echo "table-memory"
  for name in tables_season.csv tables_season-utf16.tsv examples_example.txt tests_data_more-dead.txt bad.png; do
    echo "diagnostic-is-table $name"
  done
  echo "table-open tables_season.csv"
  echo "table-read"
  echo "diagnostic-dose-table 1|99|2|0|0|0|0|0"
  echo "diagnostic-dose-table 0|95|3|1|1|1|1|1"
  echo "diagnostic-dose-table 2|99|2|0|0|0|0|0"
  echo "diagnostic-dose-table 0|99|2|0|0|0|0|3"
  echo "diagnostic-dose-table 0|100|2|0|0|0|0|0"
  echo "table-open tables_bad-cells.csv"
  echo "table-read"
  echo "diagnostic-dose-table 1|99|2|0|0|0|0|0"
  printf 'table-grid none.xlsx|xlsx|S|S||1\x1dtSite\x1dtConc\x1dtTotal\x1dtDead|2\x1dtBad\x1dn1\x1dn20\x1dn30\n'
  echo "table-read"
  echo "diagnostic-dose-table 0|99|2|0|0|0|0|0"
  echo "diagnostic-dose-again 99|2|0|0|0|0|1"
  echo "read examples_fumigant.txt"
  echo "run"
  echo "diagnostic-dose |95|3|1|0|1|0|1"
  echo "read examples_example.txt"
  echo "run"
  echo "diagnostic-dose-again 95|3|1|0|1|0|1"
  echo "no-such-request"
} >"$work/script"

mkdir -p "$work/native/data" "$work/native/files" "$work/module/files"
(cd "$work/native/data" && "$driver" "$root" "$work/native/files" <"$work/script" >"$work/native/answers") ||
  { echo "FAILED: the native driver ended with status $?"; failures=$((failures + 1)); }
"$node" "$root/tests/web/module_session.mjs" "$module" "$root" "$work/module/files" <"$work/script" >"$work/module/answers" ||
  { echo "FAILED: the module ended with status $?"; failures=$((failures + 1)); }

requests=$(grep -c '^> ' "$work/native/answers")
cmp -s "$work/native/answers" "$work/module/answers" ||
  { echo "FAILED: the answers differ"; diff "$work/native/answers" "$work/module/answers" | head -10; failures=$((failures + 1)); }
grep -q '"failure":"The analysis has no request' "$work/module/answers" ||
  { echo "FAILED: an unknown request got no failure"; failures=$((failures + 1)); }

masked() {
  case $1 in
    *-0_output.txt) sed '2,3s/.*/(clock)\r/' "$1" ;;
    *"Normal density"*) sed '3s/.*/(clock)\r/' "$1" ;;
    *) cat "$1" ;;
  esac
}
(cd "$work/native/files" && ls) >"$work/native/list"
(cd "$work/module/files" && ls) >"$work/module/list"
cmp -s "$work/native/list" "$work/module/list" ||
  { echo "FAILED: different files"; diff "$work/native/list" "$work/module/list" | head; failures=$((failures + 1)); }
compared=0
while IFS= read -r name; do
  compared=$((compared + 1))
  cmp -s <(masked "$work/native/files/$name") <(masked "$work/module/files/$name") ||
    { echo "FAILED: $name differs"; failures=$((failures + 1)); }
done <"$work/native/list"

# probit-batch on the same files under the same names.
mkdir -p "$work/batch"
cp "$work/native/data/"* "$work/batch/"
names=()
for file in "${files[@]}"; do names+=("${file//\//_}"); done
(cd "$work/batch" && "$batch" --summary "${names[@]}" bad.png >"$work/summary.csv" 2>/dev/null)
summary=$(grep -l '^file,description' "$work/module/files/"*" summary.csv")
cmp -s "$work/summary.csv" "$summary" ||
  { echo "FAILED: the summary is not probit-batch's"; diff "$work/summary.csv" "$summary" | head; failures=$((failures + 1)); }
(cd "$work/batch" && "$batch" "${names[@]}" >/dev/null 2>&1)
batch_files=0
for written in "$work/batch/"*-[0-3]_*.txt; do
  name=$(basename "$written")
  saved=$(ls "$work/module/files/"*" $name" 2>/dev/null | head -1)
  batch_files=$((batch_files + 1))
  if [ -z "$saved" ]; then
    echo "FAILED: the module saved no $name"
    failures=$((failures + 1))
  elif ! cmp -s <(masked "$written") <(masked "$saved"); then
    echo "FAILED: $name is not the one probit-batch writes"
    failures=$((failures + 1))
  fi
done

# The dose of a table's dataset is the one probit-batch gives for it.
answer_of() { grep -A1 -Fx "> $1" "$work/module/answers" | tail -n1; }
batch_dose=$(cd "$work/batch" && "$batch" --table tables_season.csv --diagnostic-dose "Bouaké / Deltamethrin" |
  grep 'Discriminating dose = ' | sed 's/^ *//')
if [ -z "$batch_dose" ] || ! answer_of "diagnostic-dose-table 1|99|2|0|0|0|0|0" | grep -qF "$batch_dose"; then
  echo "FAILED: the dose of a table's dataset is not probit-batch's ($batch_dose)"
  failures=$((failures + 1))
fi
answer_of "diagnostic-dose-table 0|99|2|0|0|0|0|0" | grep -qF "'none.xlsx' holds no dataset to take the dose from:" ||
  { echo "FAILED: a table of no good dataset did not say why"; failures=$((failures + 1)); }

# The dose worked again is the one a fresh request by the same boxes gives
# of the same reference; before any there is none, and a refusal says why.
again_of() { answer_of "diagnostic-dose-again $1" | sed -n 's/^{"reference":true,"dose":\(.*\)}$/\1/p'; }
[ "$(answer_of "diagnostic-dose-again 99|2|0|0|0|0|0" | head -c 19)" = '{"reference":false,' ] ||
  { echo "FAILED: a dose was worked again before any was given"; failures=$((failures + 1)); }
for pair in "examples_fumigant.txt|99|2|0|1|1|2|1" "|95|3|1|0|1|0|1"; do
  fresh=$(answer_of "diagnostic-dose $pair")
  if [ -z "$fresh" ] || [ "$(again_of "${pair#*|}")" != "$fresh" ]; then
    echo "FAILED: the dose worked again is not the one of its reference ($pair)"
    failures=$((failures + 1))
  fi
done
again_of "99|2|0|0|0|2|0" | grep -q '"text":"","problem":"The line cannot be fitted: ' ||
  { echo "FAILED: a dose worked again by a refused choice did not say why"; failures=$((failures + 1)); }

echo "${#files[@]} data files, $requests requests, $compared files compared, $batch_files against probit-batch: $failures differences"
"$node" "$root/tests/web/module_session.mjs" "$module" "$root" --golden || failures=$((failures + 1))
[ "$failures" -eq 0 ]
