#!/usr/bin/env bash
# The command line of lexipond, lexipond-words and lexipond-manual:
#   command_line.sh LEXIPOND WORDS_TOOL MANUAL_TOOL DATA_DIR
# --help to standard output with status 0, abbreviations and "--" as
# getopt_long has them, a one-line hint and status 2 for a wrong option,
# the version with its copyright and licence, and output that cannot be
# written (a full disk: /dev/full) an error with status 1.
set -uo pipefail
[[ $# -eq 4 ]] || { echo "usage: $0 LEXIPOND WORDS_TOOL MANUAL_TOOL DATA_DIR" >&2; exit 2; }
game=$1 words=$2 manual=$3 data=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }

# run NAME STATUS COMMAND...: runs it with its output in $work/NAME.out and
# .err, and checks its status.
run() {
  local name=$1 status=$2
  shift 2
  "$@" > "$work/$name.out" 2> "$work/$name.err" < /dev/null
  local got=$?
  [[ $got == "$status" ]] || fail "$name: status $got, not $status: $(cat "$work/$name.err")"
}
says() { grep -qF -- "$3" "$work/$1.$2" || fail "$1: its standard $2 lacks '$3': $(cat "$work/$1.$2")"; }
lines() {
  local count
  count=$(wc -l < "$work/$1.$2")
  [[ $count == "$3" ]] || fail "$1: $count lines on standard $2, not $3: $(cat "$work/$1.$2")"
}

for program in "$game" "$words" "$manual"; do
  name=$(basename "$program")
  run "$name-help" 0 "$program" --help
  says "$name-help" out "Usage: $name"
  lines "$name-help" err 0
  run "$name-he" 0 "$program" --he  # an abbreviation
  cmp -s "$work/$name-help.out" "$work/$name-he.out" || fail "$name --he is not --help"
  run "$name-h" 0 "$program" -h
  cmp -s "$work/$name-help.out" "$work/$name-h.out" || fail "$name -h is not --help"

  run "$name-version" 0 "$program" --version
  [[ $(head -1 "$work/$name-version.out") == "$name (Lexipond) "[0-9]*.[0-9]*.[0-9]* ]] ||
    fail "$name --version: the first line is not the name and version: $(head -1 "$work/$name-version.out")"
  says "$name-version" out "Copyright (C) 2026 the Lexipond developers"
  says "$name-version" out "License MIT"
  run "$name-V" 0 "$program" -V
  cmp -s "$work/$name-version.out" "$work/$name-V.out" || fail "$name -V is not --version"

  for wrong in --bogus -x --help=yes; do
    run "$name-wrong" 2 "$program" "$wrong"
    lines "$name-wrong" err 1
    lines "$name-wrong" out 0
    says "$name-wrong" err "$name: unrecognized option '$wrong' (try '$name --help')"
  done

  "$program" --help > /dev/full 2> "$work/$name-full.err"
  [[ $? == 1 ]] || fail "$name --help > /dev/full does not end with status 1"
  says "$name-full" err "$name: the output could not be written"
done

# lexipond: no operands; "--" ends the options.
run game-operand 2 "$game" play
says game-operand err "lexipond: unexpected argument 'play' (try 'lexipond --help')"
run game-dashes 2 "$game" -- --help
says game-dashes err "lexipond: unexpected argument '--help'"
run game-no-resize-value 2 "$game" --no-resize=1
says game-no-resize-value err "unrecognized option '--no-resize=1'"
grep -q -- "--no-resize" "$work/lexipond-help.out" || fail "lexipond --help does not name --no-resize"
# The options' values: a wrong one, or none, is told on one line.
for wrong in "--printer=maybe:--printer takes off or on, not 'maybe'" \
  "--printer:the option '--printer' needs a value" \
  "--minutes=0:--minutes takes a whole number from 1 to 59, not '0'" \
  "--minutes=60:--minutes takes a whole number from 1 to 59, not '60'" \
  "--minutes=5x:--minutes takes a whole number from 1 to 59, not '5x'" \
  "--minutes=:--minutes takes a whole number from 1 to 59, not ''" \
  "--minutes:the option '--minutes' needs a value"; do
  run game-value 2 "$game" "${wrong%%:*}"
  lines game-value err 1
  says game-value err "lexipond: ${wrong#*:} (try 'lexipond --help')"
done

# The tools' commands, their options and their output.
run words-solve 0 "$words" solve --whole-file ABSTAIN "$data"
says words-solve out "SAINT"
run words-solve-after 0 "$words" solve ABSTAIN "$data" --whole-file  # options may follow operands
cmp -s "$work/words-solve.out" "$work/words-solve-after.out" || fail "solve with --whole-file last differs"
run words-solve-abbreviated 0 "$words" solve --wh ABSTAIN "$data"
cmp -s "$work/words-solve.out" "$work/words-solve-abbreviated.out" || fail "solve --wh differs"
"$words" solve ABSTAIN "$data" > /dev/full 2> "$work/words-full.err"
[[ $? == 1 ]] || fail "lexipond-words solve > /dev/full does not end with status 1"
says words-full err "lexipond-words: the output could not be written"
run words-misplaced 2 "$words" check --whole-file "$data/&4"
says words-misplaced err "unrecognized option '--whole-file' for check"
run words-none 2 "$words"
says words-none err "a command is needed"
run words-unknown 2 "$words" mend x
says words-unknown err "unknown command 'mend'"
run words-check 0 "$words" check "$data/&7"
says words-check out "&7: ok,"

run manual-check 0 "$manual" check "$data/Lexipond.URN"
says manual-check out "Lexipond.URN: ok,"
"$manual" check "$data/Lexipond.URN" > /dev/full 2> "$work/manual-full.err"
[[ $? == 1 ]] || fail "lexipond-manual check > /dev/full does not end with status 1"
says manual-full err "lexipond-manual: the output could not be written"
run manual-ambiguous 2 "$manual" man --da=x in out  # --date or --data-dir
says manual-ambiguous err "unrecognized option '--da=x' for man"
run manual-date 2 "$manual" man --date
says manual-date err "lexipond-manual: the option '--date' needs a value"
run manual-operands 2 "$manual" build only-one
says manual-operands err "build takes a SOURCE and an OUT"

[[ $failed == 0 ]] && echo "the command line: all checks passed"
exit $failed
