#!/usr/bin/env bash
# Seeds the fuzz targets from real files:
#   make_corpus.sh WORDS_TOOL DATA_DIR WORD_LIST CORPUS_ROOT TARGET...
# Each target gets CORPUS_ROOT/TARGET, holding files named seed-*: the
# built word files and word files built from a small list for the word-file
# reader; a small list, a names file, history files and a documentation
# file (the built one when it exists, and a small one made here) for the
# text and record readers. Files the fuzzer has added stay; the seeds are
# written afresh.
set -euo pipefail
[[ $# -ge 4 ]] || { echo "usage: $0 WORDS_TOOL DATA_DIR WORD_LIST CORPUS_ROOT TARGET..." >&2; exit 2; }
tool=$1 data=$2 list=$3 root=$4
shift 4

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-corpus.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# A small list with a word of every length, and its word files.
small="$scratch/small-list.txt"
awk '{ n = length($1) } n >= 4 && n <= 11 && seen[n]++ < (n == 4 ? 12 : 6)' "$list" > "$small"
mkdir -p "$scratch/small"
"$tool" build "$small" "$scratch/small" > /dev/null

# A names file: registered players, one a line, CR LF.
printf 'ANN\r\nbob\r\nChristin\r\nDAVE\r\n' > "$scratch/Names"
# History files: a player's 45 results, and a new player's empty table.
{
  for rank in $(seq 1 45); do
    if ((rank % 9 == 1 || rank % 9 == 2)); then
      printf '"12/%02d/26","LANTERNS",%d,%d\r\n' $((rank % 28 + 1)) $((90 - rank)) $((40 - rank))
    else
      printf '"","",0,0\r\n'
    fi
  done
} > "$scratch/ANN.GAM"
for rank in $(seq 1 45); do printf '"","",0,0\r\n'; done > "$scratch/NEW.GAM"
# A documentation file: a count record, then 80-byte text records, each
# line followed by its end byte 4 and the flag byte (255 starts a page).
doc_record() {  # TEXT FLAG
  local text=$1 flag=$2
  local pad=$((79 - ${#text} - 1))
  printf '%s\004' "$text"
  if ((pad > 0)); then printf '%*s' "$pad" ''; fi
  printf "\\$(printf '%03o' "$flag")"
}
{
  doc_record " 30" 1
  for line in $(seq 2 30); do
    if ((line == 2 || line == 16)); then flag=255; elif ((line == 9)); then flag=0; else flag=1; fi
    doc_record "Line $line of the manual: how to play, the keys, the scoring." "$flag"
  done
} > "$scratch/Lexipond.URN"

text_seeds() {  # DIR
  cp "$small" "$1/seed-list.txt"
  cp "$scratch/Names" "$1/seed-Names"
  cp "$scratch/ANN.GAM" "$1/seed-ANN.GAM"
  cp "$scratch/NEW.GAM" "$1/seed-NEW.GAM"
}

# Word-file target input: a byte choosing the length (k - 4), eleven
# letters of a target, then the file.
word_seed() {  # FILE K OUT
  { printf "\\$(printf '%03o' $(($2 - 4)))"; printf 'aeilnprstuo'; cat "$1"; } > "$3"
}

# Target draw input: a byte choosing the length (k - 7), two bytes of the
# random seed, then the file. (The word-file check takes the word-file
# target's input, with lengths up to 11.)
draw_seed() {  # FILE K SEED OUT
  { printf "\\$(printf '%03o' $(($2 - 7)))"; printf "\\$(printf '%03o' $(($3 % 256)))\\$(printf '%03o' $(($3 / 256)))"; cat "$1"; } > "$4"
}

for target in "$@"; do
  dir="$root/$target"
  mkdir -p "$dir"
  rm -f "$dir"/seed-*
  case $target in
    word_file_fuzz)
      for k in 4 5 6 7 8 9 10; do
        word_seed "$scratch/small/&$k" "$k" "$dir/seed-small-$k"
        if [[ -f "$data/&$k" ]]; then word_seed "$data/&$k" "$k" "$dir/seed-built-$k"; fi
      done
      ;;
    word_file_check_fuzz)
      for k in 4 5 6 7 8 9 10 11; do
        word_seed "$scratch/small/&$k" "$k" "$dir/seed-small-$k"
        if [[ -f "$data/&$k" ]]; then word_seed "$data/&$k" "$k" "$dir/seed-built-$k"; fi
      done
      ;;
    target_draw_fuzz)
      for k in 7 8 9 10 11; do
        draw_seed "$scratch/small/&$k" "$k" 1234 "$dir/seed-small-$k"
        if [[ -f "$data/&$k" ]]; then draw_seed "$data/&$k" "$k" 4321 "$dir/seed-built-$k"; fi
      done
      ;;
    names_file_fuzz)
      # Byte 0 counts the keys that follow (each picks one of the target's
      # keys); the rest is the names file.
      { printf '\000'; cat "$scratch/Names"; } > "$dir/seed-Names"
      { printf '\002\000\000'; cat "$scratch/Names"; } > "$dir/seed-Names-taken"
      { printf '\005\001\004\005\006\002'; cat "$scratch/Names"; } > "$dir/seed-Names-new"
      printf '\004\004\005\006\002' > "$dir/seed-empty"
      printf '\003\000\001\001ONE\r\n  TWO,EXTRA\r\nTHREE' > "$dir/seed-odd"
      printf '\000\357\273\277ONE\rTWO\rChristopher\rx_y\r' > "$dir/seed-cr"
      ;;
    history_file_fuzz)
      cp "$scratch/ANN.GAM" "$dir/seed-ANN.GAM"
      cp "$scratch/NEW.GAM" "$dir/seed-NEW.GAM"
      ;;
    docs_file_fuzz)
      cp "$scratch/Lexipond.URN" "$dir/seed-small.URN"
      if [[ -f "$data/Lexipond.URN" ]]; then cp "$data/Lexipond.URN" "$dir/seed-built.URN"; fi
      ;;
    key_decoder_fuzz)
      # The input's last byte even: any input; odd: known sequences.
      printf '\000a\033[5~\033]11;rgb:0/0/0\033\\\303\101\033[<0;12;5M\033P1$r0m\033\\' > "$dir/seed-any"
      printf '\001\000\001\002\003\004\005\006\007\010\011\012\013\014\015\016\017' > "$dir/seed-known"
      ;;
    line_reader_fuzz)
      # Style bits, the prompt's place, then the keys.
      printf '\001\020abc\r7.4\r' > "$dir/seed-integer"
      printf '\016\110  Kim\010\010m\000\110\r' > "$dir/seed-string"
      printf '\031\000x\r\033' > "$dir/seed-escape"
      ;;
    *)
      text_seeds "$dir"
      ;;
  esac
done
