#!/bin/sh
# The search counted in instructions per target, a measure that other work
# on the machine does not move: for each length 7 to 11, the sample of
# search_bench searched with each lookup, under
# callgrind (Debian's package valgrind), collecting only inside the
# searches of the sample's second round.
#
# Usage: bench/search_instructions.sh [BUILD_DIR]   (a release build with
# search_bench built, as bench/run.sh makes it; default /tmp/build-bench)
set -eu

build=${1:-/tmp/build-bench}
if ! command -v valgrind > /dev/null; then
  echo "valgrind is not installed: the search is not counted in instructions"
  exit 0
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# count L LOOKUP: instructions per target.
count() {
  valgrind --tool=callgrind --callgrind-out-file="$out/cg" --toggle-collect='*::CountedSearch(*' \
    "$build/bench/search_bench" "--instructions=$1,$2" > "$out/targets" 2> /dev/null
  targets=$(awk '{ print $1 }' "$out/targets")
  callgrind_annotate "$out/cg" 2> /dev/null |
    awk -v n="$targets" '/PROGRAM TOTALS/ { gsub(",", "", $1); printf "%d", $1 / n; exit }'
}

printf 'instructions per target (callgrind, the poll step of record-by-record one that does nothing)\n'
printf '%7s %17s %11s\n' letters record-by-record whole-file
for length in 7 8 9 10 11; do
  r=$(count "$length" r)
  w=$(count "$length" w)
  printf '%7d %17d %11d\n' "$length" "$r" "$w"
done
