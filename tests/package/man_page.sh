#!/usr/bin/env bash
# The man page lexipond(6) as a man reader and a distribution's checks see
# it:  man_page.sh MAN_PAGE LEXIPOND
# groff and mandoc find nothing to warn about; man shows it in 80 columns
# without a longer line; it has the sections of a man page, a date and a
# version in its title line, names every option of lexipond --help, names
# the folders the game looks in for its data, refers only to sections it
# has, and points at no page of the game's own manual.
set -uo pipefail
[[ $# -eq 2 ]] || { echo "usage: $0 MAN_PAGE LEXIPOND" >&2; exit 2; }
page=$1 game=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-man.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
for tool in groff mandoc man; do
  command -v $tool > /dev/null || { echo "FAIL: $tool is needed (packages groff-base, mandoc, man-db)" >&2; exit 1; }
done

groff -man -ww -z "$page" > "$work/groff.txt" 2>&1 || fail "groff failed"
[[ -s "$work/groff.txt" ]] && fail "groff -man -ww -z warns: $(cat "$work/groff.txt")"
mandoc -Tlint "$page" > "$work/mandoc.txt" 2>&1
[[ -s "$work/mandoc.txt" ]] && fail "mandoc -Tlint warns: $(cat "$work/mandoc.txt")"

MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2> "$work/man.err" | col -bx > "$work/man.txt"
[[ -s "$work/man.err" ]] && fail "man -l says: $(cat "$work/man.err")"
awk 'length($0) > 80 { printf "line %d has %d characters: %s\n", NR, length($0), $0 }' "$work/man.txt" > "$work/long.txt"
[[ -s "$work/long.txt" ]] && fail "lines wider than 80 columns: $(cat "$work/long.txt")"

for section in NAME SYNOPSIS DESCRIPTION OPTIONS "THE GAME SCREEN" "THE END OF A GAME" SCORING FILES \
  ENVIRONMENT "EXIT STATUS" COPYRIGHT "SEE ALSO"; do
  grep -qx "$section" "$work/man.txt" || fail "no section $section"
done
[[ $(head -1 "$work/man.txt") == "LEXIPOND(6)"*"Games"*"LEXIPOND(6)" ]] || fail "title line: $(head -1 "$work/man.txt")"
tail -1 "$work/man.txt" | grep -qE '^Lexipond [0-9]+\.[0-9]+\.[0-9]+ +[0-9]{4}-[0-9]{2}-[0-9]{2} +LEXIPOND\(6\)$' ||
  fail "no version and date at the foot: $(tail -1 "$work/man.txt")"
for name in TERM LANG NO_COLOR; do
  sed -n '/^ENVIRONMENT$/,/^EXIT STATUS$/p' "$work/man.txt" | grep -qw "$name" || fail "ENVIRONMENT lacks $name"
done
for status in 0 1 2 128+N; do
  sed -n '/^EXIT STATUS$/,/^COPYRIGHT$/p' "$work/man.txt" | grep -qE "^ +${status/+/\\+} " || fail "EXIT STATUS lacks $status"
done
grep -q "MIT licence" "$work/man.txt" || fail "the licence is not named"
# Every "(see NAME)" names a section of the page.
tr '\n' ' ' < "$work/man.txt" | tr -s ' ' | grep -oE '\(see [A-Z][A-Z ]*[A-Z]\)' | sed 's/^(see //; s/)$//' |
  while IFS= read -r name; do
    grep -qx "$name" "$work/man.txt" || echo "$name"
  done > "$work/refs.txt"
[[ -s "$work/refs.txt" ]] && fail "it refers to sections it lacks: $(tr '\n' ',' < "$work/refs.txt")"
# The data folders in the order the game looks in them, the installed one
# also as seen from the game's own folder.
sed -n '/^FILES$/,/^THE WORD LISTS$/p' "$work/man.txt" | tr '\n' ' ' | tr -s ' ' > "$work/files.txt"
for folder in "working directory" "folder data beside the game" "../share/lexipond from bin" \
  "../share/games/lexipond from games"; do
  grep -qF "$folder" "$work/files.txt" || fail "FILES does not name '$folder' as a folder looked in"
done
grep -qiE '\bpages? [0-9]' "$work/man.txt" && fail "it points at a page of the game's manual: $(grep -iE '\bpages? [0-9]' "$work/man.txt")"
# No section set whole without filling: at most a few lines stand in .nf.
awk '/^\.nf/ { inside = 1; next } /^\.fi/ { inside = 0 } inside { n++ } END { exit n > 12 }' "$page" ||
  fail "more than a few lines are set without filling"

"$game" --help > "$work/help.txt" || fail "lexipond --help failed"
for option in $(grep -oE -- '(^|[ ,[])-(-[a-z][a-z-]*|[a-zA-Z])\b' "$work/help.txt" | tr -d ' ,[' | sort -u); do
  grep -qE -- "(^| )$option\b" "$work/man.txt" || fail "the man page does not name $option"
done
[[ $failed == 0 ]] && echo "the man page: all checks passed"
exit $failed
