#!/usr/bin/env bash
# The workbooks' libraries are the module's alone: neither program names
# liborcus or libxlsxwriter among the libraries it needs, and the module names
# both. probit-batch finds the module beside the folder it runs from, also
# when started through a link in another folder; copied where no module lies
# beside it, it refuses a workbook to read and one to write with a message
# naming the file and why, writes no workbook, and still reads a CSV table.
#
# Usage: workbooks_through_their_module.sh PROBIT-ANALYSIS PROBIT-BATCH MODULE EXAMPLES WORK-FOLDER
set -u
program=$1 batch=$2 module=$3 examples=$4 work=$5
fail() { echo "FAILED: $*"; exit 1; }
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

for binary in "$program" "$batch"; do
    [ -n "$(needed "$binary")" ] || fail "readelf lists no library that $binary needs"
    found=$(needed "$binary" | grep -E 'orcus|xlsxwriter' | tr '\n' ' ')
    [ -z "$found" ] || fail "$binary needs $found"
done
for library in liborcus libxlsxwriter; do
    needed "$module" | grep -q "^$library" || fail "the module does not need $library"
done

rm -rf "$work"
mkdir -p "$work/installed/bin" "$work/installed/lib/probit-analysis" "$work/elsewhere" "$work/alone/bin" ||
    exit 1
cd "$work" || exit 1

# Installed as the package installs it, started through a link elsewhere.
cp "$batch" installed/bin/probit-batch && ln -s "$(dirname "$module")" installed/lib/probit-analysis/modules &&
    ln -s "$work/installed/bin/probit-batch" elsewhere/probit-batch || exit 1
elsewhere/probit-batch --table "$examples/season.xlsx" --summary >linked.csv 2>linked.err ||
    fail "through a link: $(cat linked.err)"
grep -q '^Kisumu / Deltamethrin,' linked.csv || fail "through a link, the workbook gave: $(cat linked.csv)"

# Alone, with no module beside it.
cp "$batch" alone/bin/probit-batch || exit 1
alone/bin/probit-batch --table "$examples/season.xlsx" --summary >read.csv 2>read.err
status=$?
[ "$status" -eq 1 ] || fail "a workbook read without the module ended with status $status"
grep -qF "Workbook '$examples/season.xlsx' cannot be read: reading workbooks is not available: $work/alone/bin/../lib/probit-analysis/modules/libprobit-sheets.so: cannot open shared object file" read.err ||
    fail "reading without the module said: $(cat read.err)"

alone/bin/probit-batch --table "$examples/season.csv" --summary --xlsx results.xlsx --csv-sheets >written.csv 2>written.err
status=$?
[ "$status" -eq 1 ] || fail "a workbook written without the module ended with status $status"
grep -qF "The workbook 'results.xlsx' was not saved: writing workbooks is not available: " written.err ||
    fail "writing without the module said: $(cat written.err)"
grep -q '^Kisumu / Deltamethrin,' written.csv || fail "the CSV table was not read: $(cat written.csv)"
[ -z "$(ls results* 2>/dev/null)" ] || fail "a workbook that could not be written left $(ls results*)"
exit 0
