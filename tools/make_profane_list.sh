#!/bin/sh
# Regenerates data/profane-words.txt from the npm package "cuss" (a map of
# English profane words and phrases to a rating of sureness, 0 to 2; MIT
# licence): the entries rated 2, "likely a profanity", that are single
# words of 4 to 11 letters a-z, the only ones a word list of the game can
# hold. The package is data here: its index.js is read as text, never run.
#
# Usage: tools/make_profane_list.sh PACKAGE_DIR [OUT_DIR]
#   (npm pack cuss && tar xzf cuss-*.tgz gives PACKAGE_DIR = package)
set -eu

package=${1:?usage: $0 PACKAGE_DIR [OUT_DIR]}
out=${2:-$(dirname "$0")/../data}
index=$package/index.js
version=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$package/package.json")

if [ ! -r "$index" ] || [ -z "$version" ]; then
  echo "make_profane_list.sh: no cuss package in $package" >&2
  exit 1
fi

export LC_ALL=C
{
  echo "# The words that tools/make_word_list.sh removes from data/words.txt:"
  echo "# the entries of the npm package cuss $version rated 2 (likely a"
  echo "# profanity) that are single words of 4 to 11 letters a-z. See"
  echo "# data/CUSS-COPYRIGHT. Made by tools/make_profane_list.sh."
  sed -n "s/^  '\{0,1\}\([^':]*\)'\{0,1\}: 2,\{0,1\}\$/\1/p" "$index" | grep -E '^[a-z]{4,11}$' | sort -u
} > "$out/profane-words.txt.new"
mv "$out/profane-words.txt.new" "$out/profane-words.txt"

{
  echo "data/profane-words.txt is taken from the npm package cuss, version $version:"
  echo "the English words it rates 2 (likely used as a profanity), as far as a"
  echo "word list of the game can hold them. cuss is under the MIT licence:"
  echo
  cat "$package/license"
} > "$out/CUSS-COPYRIGHT"

echo "$(grep -vc '^#' "$out/profane-words.txt") words written to $out/profane-words.txt"
