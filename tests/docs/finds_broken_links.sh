#!/usr/bin/env bash
# The link check passes a small set of Markdown files whose links all
# resolve, and fails on the same files with broken links planted in them,
# naming each.
set -uo pipefail
check=$(dirname "$0")/check_links.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/docs"
fail() { echo "FAILED: $*"; exit 1; }

cat >"$work/README.md" <<'TEXT'
# The program
![A picture](docs/picture.png) and [the guide](docs/guide.md), its
[second part](docs/guide.md#2-the-second-part-with-code) and
[this part](#the-program); [a web page](https://example.org/x).

    [not a link](nowhere.md), as shown in a code block
TEXT
cat >"$work/docs/guide.md" <<'TEXT'
# Guide
## 2. The second part, with `code`
Back to the [README](../README.md#the-program).
```
[not a link either](nowhere.md)
# not a heading
```
TEXT
touch "$work/docs/picture.png"

"$check" "$work/README.md" "$work/docs/guide.md" || fail "links that resolve were refused"

cat >>"$work/README.md" <<'TEXT'
A [lost file](docs/lost.md), a [lost picture](docs/lost.png) and a
[lost part](docs/guide.md#not-a-heading).
TEXT
output=$("$check" "$work/README.md" "$work/docs/guide.md") && fail "broken links were passed"
for expected in "docs/lost.md: no such file" "docs/lost.png: no such file" \
                "docs/guide.md#not-a-heading: no heading"; do
    grep -qF -- "$expected" <<<"$output" || fail "\"$expected\" is not reported: $output"
done
[ "$(wc -l <<<"$output")" -eq 3 ] || fail "more than the three broken links are reported: $output"
