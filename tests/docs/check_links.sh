#!/usr/bin/env bash
# Checks that every relative link of the given Markdown files resolves: the
# file or folder it names exists, seen from the Markdown file's folder, and a
# #heading it names is a heading of that file. Web and mail addresses are not
# followed. Names every link that does not resolve and fails.
#   tests/docs/check_links.sh FILE.md...
set -uo pipefail

# The anchors of a Markdown file's headings, one a line, as the usual
# renderers make them: lower case, punctuation dropped, blanks become "-".
# Lines of fenced code blocks are no headings.
anchors() {
    awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
        tr '[:upper:]' '[:lower:]' | sed -E 's/[^a-z0-9 _-]//g; s/ /-/g'
}

status=0
for markdown in "$@"; do
    folder=$(dirname "$markdown")
    # Links and pictures outside code: [text](target) and ![text](target).
    links=$(awk '/^```/ { fenced = !fenced; next } !fenced && !/^    / { print }' "$markdown" |
                grep -oE '\]\([^) ]+\)' | sed -E 's/^\]\(//; s/\)$//')
    for link in $links; do
        case "$link" in
            http://* | https://* | mailto:*) continue ;;
        esac
        target=${link%%#*}
        anchor=
        [[ "$link" == *"#"* ]] && anchor=${link#*#}
        file=$markdown
        if [ -n "$target" ]; then
            file=$folder/$target
            if [ ! -e "$file" ]; then
                echo "$markdown: $link: no such file or folder"
                status=1
                continue
            fi
        fi
        if [ -n "$anchor" ] && ! anchors "$file" | grep -qxF -- "$anchor"; then
            echo "$markdown: $link: no heading #$anchor in $file"
            status=1
        fi
    done
done
exit $status
