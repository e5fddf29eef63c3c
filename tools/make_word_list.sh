#!/bin/sh
# Regenerates data/words.txt and data/SCOWL-COPYRIGHT from SCOWL, as Debian's
# package "scowl" installs it (/usr/share/dict/scowl). Only maintainers run
# this; the build uses the committed list.
#
# The list holds the English and American words of SCOWL sizes 10 to 50 that
# are 4 to 11 lower-case letters a-z, one a line as "word size", where size is
# the smallest SCOWL size the word appears at (smaller is more common). The
# lines are sorted by word in byte order. No slur or obscenity is kept: the
# words of data/profane-words.txt (the words a list of profane English words
# rates as surely profane; see tools/make_profane_list.sh) are left out, and
# so are their other forms: the base word of a listed form (shit for shits)
# and every regular form of a listed word or base (whores, cocksuckers).
# Only words of SCOWL's lists have forms, and a form is made by the rules of
# English endings, never by matching the end of a word (assess is no form of
# asses). The ordinary words of data/allowed-words.txt stay, listed or not.
# Every word left out is written, with the reason, to data/removed-words.txt.
#
# Usage: tools/make_word_list.sh [SCOWL_DIR [OUT_DIR]]
set -eu

scowl=${1:-/usr/share/dict/scowl}
out=${2:-$(dirname "$0")/../data}
profane=$(dirname "$0")/../data/profane-words.txt
allowed=$(dirname "$0")/../data/allowed-words.txt
readme=/usr/share/doc/scowl/README.gz

if [ ! -r "$scowl/english-words.10" ]; then
  echo "make_word_list.sh: no SCOWL lists in $scowl (apt-get install scowl)" >&2
  exit 1
fi
for list in "$profane" "$allowed"; do
  if [ ! -r "$list" ]; then
    echo "make_word_list.sh: no list at $list" >&2
    exit 1
  fi
done

export LC_ALL=C
for size in 10 20 35 40 50; do
  for list in "$scowl/english-words.$size" "$scowl/american-words.$size"; do
    grep -E '^[a-z]{4,11}$' "$list" | sed "s/\$/ $size/"
  done
done | sort -k1,1 -k2,2n | awk '$1 != last { print; last = $1 }' |
  awk -v profaneList="$profane" -v allowedList="$allowed" -v removedOut="$out/removed-words.txt.new" "$(cat <<'AWK'
function add(form) { forms[form] = 1 }
# The regular forms of w, into forms[]: the plural or third person, the past
# and -ing, -er, -ers and -est, and the adjective in -y.
function regular(w,   n, stem, twice) {
  delete forms
  n = length(w)
  if (w ~ /(s|x|z|ch|sh|o)$/) add(w "es")
  if (w ~ /[^aeiou]y$/) add(substr(w, 1, n - 1) "ies")
  else if (w !~ /(s|x|z|ch|sh)$/) add(w "s")
  if (w ~ /e$/) {
    stem = substr(w, 1, n - 1)
    add(w "d"); add(w "r"); add(w "rs"); add(w "st")
    if (w !~ /(ee|ye|oe)$/) { add(stem "ing"); add(stem "y") }
  } else if (w ~ /[^aeiou]y$/) {
    stem = substr(w, 1, n - 1)
    add(stem "ied"); add(stem "ier"); add(stem "iers"); add(stem "iest"); add(w "ing")
  } else {
    add(w "ed"); add(w "ing"); add(w "er"); add(w "ers"); add(w "est"); add(w "y")
    # One vowel before one final consonant (not h, s, w, x or y) doubles it
    # before an ending: slut, slutty.
    if (w ~ /(^|[^aeiou])[aeiou][bcdfgklmnprtvz]$/) {
      twice = w substr(w, n, 1)
      add(twice "ed"); add(twice "ing"); add(twice "er"); add(twice "ers"); add(twice "est"); add(twice "y")
    }
  }
}
# The word of SCOWL's lists that the listed word w is a regular form of, if
# the list lacks it (shit for shits, bitch for bitching); "" when none.
function baseOf(w,   n, s, stems, k, i) {
  n = length(w); k = 0
  if (w ~ /s$/) stems[++k] = substr(w, 1, n - 1)
  if (w ~ /es$/) stems[++k] = substr(w, 1, n - 2)
  if (w ~ /ie[sd]$/) stems[++k] = substr(w, 1, n - 3) "y"
  if (w ~ /(ing|ed)$/) {
    s = substr(w, 1, n - (w ~ /ing$/ ? 3 : 2))
    stems[++k] = s; stems[++k] = s "e"; stems[++k] = substr(s, 1, length(s) - 1)
  }
  for (i = 1; i <= k; i++) {
    if (!(stems[i] in scowl) || (stems[i] in allowed)) continue
    regular(stems[i])
    if (w in forms) return stems[i]
  }
  return ""
}
BEGIN {
  while ((getline line < profaneList) > 0) if (line !~ /^#/ && line != "") profane[line] = 1
  while ((getline line < allowedList) > 0) if (line !~ /^#/ && line != "") allowed[line] = 1
}
{ scowl[$1] = 1; lines[++count] = $0 }
END {
  # Only words of SCOWL's lists have forms: a listed stem that is no word
  # (spic, teste) has none.
  for (w in profane) if ((w in scowl) && !(w in allowed)) why[w] = "listed"
  # A reason that names another word names the first in byte order.
  for (w in why)
    if ((b = baseOf(w)) != "" && !(b in why) && (!(b in base) || w < base[b])) base[b] = w
  for (b in base) why[b] = "base of " base[b]
  for (b in why) {
    regular(b)
    for (f in forms)
      if ((f in scowl) && !(f in allowed) && !(f in why) && (!(f in formOf) || b < formOf[f])) formOf[f] = b
  }
  for (f in formOf) why[f] = "form of " formOf[f]
  for (i = 1; i <= count; i++) {
    split(lines[i], field, " ")
    if (field[1] in why) print field[1], why[field[1]] > removedOut
    else print lines[i]
  }
}
AWK
)" > "$out/words.txt.new"
{
  echo "# The words that tools/make_word_list.sh leaves out of data/words.txt,"
  echo "# each with the reason: listed in data/profane-words.txt, the base word"
  echo "# of a listed form, or a regular form of a word left out. Made by the"
  echo "# script; data/allowed-words.txt keeps ordinary words out of it."
  cat "$out/removed-words.txt.new"
} > "$out/removed-words.txt"
rm "$out/removed-words.txt.new"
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

echo "$(wc -l < "$out/words.txt") words written to $out/words.txt," \
  "$(grep -vc '^#' "$out/removed-words.txt") left out (see $out/removed-words.txt)"
