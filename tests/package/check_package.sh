#!/usr/bin/env bash
# Builds the Debian package from this build tree and checks what it holds and
# what it declares it needs, so that `apt install ./probit-analysis_*.deb`
# brings in Qt and puts the program into the desktop's menu.
#   check_package.sh BUILD-DIR
# Exits 77 (skipped) where the Debian packaging tools are missing.
set -uo pipefail
build=$1
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs dpkg-dev)"
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$out/cpack.log")"
deb=$(ls "$out"/probit-analysis_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package was built: $(cat "$out/cpack.log")"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for file in ./usr/bin/probit-analysis ./usr/bin/probit-batch \
            ./usr/share/applications/probit-analysis.desktop \
            ./usr/share/icons/hicolor/scalable/apps/probit-analysis.svg \
            ./usr/share/doc/probit-analysis/README.md \
            ./usr/share/doc/probit-analysis/examples/example.txt \
            ./usr/share/doc/probit-analysis/examples/twenty-doses.txt; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
if [ -e "$(dirname "$0")/../../docs/guide.md" ]; then
    grep -qxF ./usr/share/doc/probit-analysis/docs/guide.md <<<"$contents" ||
        fail "the package lacks the user guide"
    # The README's and the guide's pictures stand where their links say.
    for link in $(grep -ohE '\]\(docs/[^)]+\.png\)' "$(dirname "$0")/../../README.md" | sed 's/^](//; s/)$//'); do
        grep -qxF "./usr/share/doc/probit-analysis/$link" <<<"$contents" ||
            fail "the installed README links to $link, which the package lacks"
    done
fi

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6svg6 fonts-liberation; do
    grep -q "\b$needed\b" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
echo "$(basename "$deb"): Depends: $depends"
