#!/bin/sh
# Regenerates data/words.txt and data/SCOWL-COPYRIGHT from SCOWL, as Debian's
# package "scowl" installs it (/usr/share/dict/scowl). Only maintainers run
# this; the build uses the committed list.
#
# The list holds the English and American words of SCOWL sizes 10 to 50 that
# are 4 to 11 lower-case letters a-z, one a line as "word size", where size is
# the smallest SCOWL size the word appears at (smaller is more common). The
# lines are sorted by word in byte order. No slur or obscenity is kept: every
# word of data/profane-words.txt (the words a list of profane English words
# rates as surely profane; see tools/make_profane_list.sh) is left out, so
# that none can be a target or a listed word.
#
# Usage: tools/make_word_list.sh [SCOWL_DIR [OUT_DIR]]
set -eu

scowl=${1:-/usr/share/dict/scowl}
out=${2:-$(dirname "$0")/../data}
profane=$(dirname "$0")/../data/profane-words.txt
readme=/usr/share/doc/scowl/README.gz

if [ ! -r "$scowl/english-words.10" ]; then
  echo "make_word_list.sh: no SCOWL lists in $scowl (apt-get install scowl)" >&2
  exit 1
fi
if [ ! -r "$profane" ]; then
  echo "make_word_list.sh: no list of profane words at $profane" >&2
  exit 1
fi

export LC_ALL=C
for size in 10 20 35 40 50; do
  for list in "$scowl/english-words.$size" "$scowl/american-words.$size"; do
    grep -E '^[a-z]{4,11}$' "$list" | sed "s/\$/ $size/"
  done
done | sort -k1,1 -k2,2n | awk '$1 != last { print; last = $1 }' |
  awk 'NR == FNR { if ($0 !~ /^#/ && NF) profane[$1] = 1; next } !($1 in profane)' "$profane" - \
  > "$out/words.txt.new"
mv "$out/words.txt.new" "$out/words.txt"

{
  echo "data/words.txt is derived from SCOWL (Spell Checker Oriented Word Lists),"
  echo "sizes 10 to 50 of its English and American word lists, as packaged by"
  echo "Debian (package scowl). SCOWL's copyright and credits follow."
  echo
  if [ -r "$readme" ]; then
    zcat "$readme" | sed -n '/^COPYRIGHT, SOURCES, and CREDITS:/,$p'
  else
    cat /usr/share/doc/scowl/copyright
  fi
} > "$out/SCOWL-COPYRIGHT"

echo "$(wc -l < "$out/words.txt") words written to $out/words.txt"
