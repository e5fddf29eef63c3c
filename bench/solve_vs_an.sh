#!/bin/bash
# Times `lexipond-words solve` as a whole process against `an -w` (Debian's
# package an) on the same word list and the same targets, and prints the
# median wall time per run of each and their ratio. It also checks that both
# find the same words (an lists the target itself too; solve leaves it out).
#
# Usage: bench/solve_vs_an.sh BUILD_DIR [RUNS]
set -eu

build=${1:?usage: solve_vs_an.sh BUILD_DIR [RUNS]}
runs=${2:-20}
here=$(cd "$(dirname "$0")" && pwd)
tool="$build/tools/lexipond-words"
data="$build/data"
an=$(command -v an || echo /usr/games/an)
[ -x "$an" ] || { echo "solve_vs_an.sh: an is not installed (apt-get install an)" >&2; exit 1; }
[ -x "$tool" ] || { echo "solve_vs_an.sh: no $tool; build first" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The same list for an: the words alone.
cut -d' ' -f1 "$here/../data/words.txt" > "$work/words"

# Fixed targets, two of each length 7 to 11.
targets=(parties elephant stampede chocolate carpenter dangerous generation proteinase
         perspective abbreviated)

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for target in "${targets[@]}"; do
  "$tool" solve "$target" "$data" | tr 'A-Z' 'a-z' | sort > "$work/solve.words"
  "$an" -w -m 4 -d "$work/words" "$target" | grep -vx "$target" | sort > "$work/an.words" || true
  if ! cmp -s "$work/solve.words" "$work/an.words"; then
    echo "solve_vs_an.sh: the words for $target differ:" >&2
    diff "$work/solve.words" "$work/an.words" | head >&2
    exit 1
  fi
done

: > "$work/solve"
: > "$work/an"
for ((i = 0; i < runs; i++)); do
  for target in "${targets[@]}"; do
    t0=$EPOCHREALTIME; "$tool" solve "$target" "$data" > /dev/null; t1=$EPOCHREALTIME
    echo $(( ${t1/./} - ${t0/./} )) >> "$work/solve"
    t0=$EPOCHREALTIME; "$an" -w -m 4 -d "$work/words" "$target" > /dev/null; t1=$EPOCHREALTIME
    echo $(( ${t1/./} - ${t0/./} )) >> "$work/an"
  done
done
solve=$(median < "$work/solve")
anTime=$(median < "$work/an")
echo "Same words from both for ${#targets[@]} targets; $runs runs of each target:"
echo "  lexipond-words solve: median $solve us per process"
echo "  an -w:                median $anTime us per process"
awk -v a="$anTime" -v s="$solve" 'BEGIN { printf "  an -w / solve:        %.1fx\n", a / s }'
