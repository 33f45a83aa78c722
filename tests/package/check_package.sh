#!/usr/bin/env bash
# Builds the Debian package as users do, with ./package (a release build in
# build/package of the source folder), and checks what it holds and what it
# declares it needs, so that `apt install ./probit-analysis_*.deb` brings in
# Qt and puts the program into the desktop's menu, and that lintian finds
# neither an error nor a warning in it. The package of a sanitizer build would
# not do: its libraries are linked otherwise (the compiler keeps every library
# named on the command line when it sanitizes), so a fault of the release link
# would not show in it.
#   check_package.sh SOURCE-DIR
# The Debian packaging tools and lintian are always there (scripts/install-deps,
# which ./run-tests and ./package run, installs them), so a missing one is a
# failure, never a reason to skip.
#
# An output file that a run left in the source's examples folder must stay out
# of the package: the check leaves one there while the package is built (the
# install rules are fixed when the build is configured), and removes it and
# configures the build once more when it ends.
set -uo pipefail
source_dir=$1
fail() { echo "FAILED: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs dpkg-dev)"
done

[ -d "$source_dir/examples" ] || fail "no examples folder in the source $source_dir"
build="$source_dir/build/package"
out=$(mktemp -d)
stray="$source_dir/examples/left-by-a-run-$$-0_output.txt"
cleanup() {
    rm -f "$stray"
    [ -f "$build/CMakeCache.txt" ] && cmake "$build" >/dev/null 2>&1
    rm -rf "$out"
}
trap cleanup EXIT
echo "A report that a run left beside its data file" >"$stray" ||
    fail "cannot write $stray"

# Only the package of this build is looked at.
rm -f "$build"/probit-analysis_*.deb
"$source_dir/package" >"$out/package.log" 2>&1 || fail "./package failed: $(tail -n 40 "$out/package.log")"
command -v lintian >/dev/null || fail "lintian is missing although scripts/install-deps installs it"
deb=$(ls "$build"/probit-analysis_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "./package built no package: $(tail -n 40 "$out/package.log")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/probit-analysis ./usr/bin/probit-batch \
            ./usr/lib/probit-analysis/modules/libprobit-print.so \
            ./usr/lib/probit-analysis/modules/libprobit-sheets.so \
            ./usr/share/applications/probit-analysis.desktop \
            ./usr/share/icons/hicolor/scalable/apps/probit-analysis.svg \
            ./usr/share/doc/probit-analysis/README.md \
            ./usr/share/doc/probit-analysis/copyright \
            ./usr/share/doc/probit-analysis/changelog.gz \
            ./usr/share/man/man1/probit-analysis.1.gz \
            ./usr/share/man/man1/probit-batch.1.gz \
            ./usr/share/doc/probit-analysis/examples/example.txt \
            ./usr/share/doc/probit-analysis/examples/twenty-doses.txt \
            ./usr/share/doc/probit-analysis/examples/season.xlsx; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
if grep -qxF "./usr/share/doc/probit-analysis/examples/$(basename "$stray")" <<<"$contents"; then
    fail "the package holds $(basename "$stray"), an output file left in the examples folder"
fi
if [ -e "$(dirname "$0")/../../docs/guide.md" ]; then
    grep -qxF ./usr/share/doc/probit-analysis/docs/guide.md <<<"$contents" ||
        fail "the package lacks the user guide"
    # The documents and pictures the README links to stand where its links say.
    for link in $(grep -ohE '\]\(docs/[^)#]+' "$(dirname "$0")/../../README.md" | sed 's/^](//' | sort -u); do
        grep -qxF "./usr/share/doc/probit-analysis/$link" <<<"$contents" ||
            fail "the installed README links to $link, which the package lacks"
    done
fi

# The changelog's latest entry is the package's version.
version=$(dpkg-deb -f "$deb" Version)
latest=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/probit-analysis/changelog.gz |
         gzip -dc | head -n1)
[[ "$latest" == "probit-analysis ($version) "* ]] ||
    fail "the changelog begins with \"$latest\", not with version $version"

# The manual page of probit-batch names every option its --help names.
manual=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/man/man1/probit-batch.1.gz | gzip -dc |
         sed 's/\\-/-/g') || fail "the manual page of probit-batch cannot be read from the package"
options=$("$build/cli/probit-batch" --help | grep -oE '(^|[ [])--?[a-z][a-z-]*' | tr -d ' [' | sort -u)
[ -n "$options" ] || fail "probit-batch --help names no option"
for option in $options; do
    grep -qF -- "$option" <<<"$manual" || fail "the manual page of probit-batch lacks $option"
done

depends=$(dpkg-deb -f "$deb" Depends)
# The workbooks' libraries, which their module needs: liborcus reads them,
# libxlsxwriter writes them.
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6 libqt6printsupport6 \
              fonts-liberation liborcus-0.17-0 libxlsxwriter4; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "$(basename "$deb"): Depends: $depends"

# Errors and warnings fail the check; the informational tags are shown only.
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$out/lintian.log" 2>&1
status=$?
echo "lintian:"
cat "$out/lintian.log"
[ "$status" -ne 1 ] || fail "lintian could not check $(basename "$deb")"
if [ "$status" -ne 0 ] || grep -qE '^[EW]:' "$out/lintian.log"; then
    fail "lintian found errors or warnings in $(basename "$deb")"
fi
