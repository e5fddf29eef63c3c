# The options past the plain game, as a player uses them in the real
# terminal: two runs with --daily (and the printer off) on the game's own
# word lists show the same 7-letter target; then, on word files whose one 7-letter target is
# ABSTAIN, a game with --daily --minutes 1 --check-words: the time left on
# row 1, each kind of wrong entry marked at Enter, the game ended by itself
# at one minute, the words missed and the run in the review, the day's
# date on the point summary, and the result in the history file.

# daily_target: a run with --daily and the printer off, 7 letters, its
# target read off row 3 into DAILY_TARGET; nothing reaches the spool file.
daily_target() {
  GAME_ARGS="--daily --printer=off" start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Daily
  keys 7 Enter
  wait_for_text "Press any key to start" 20
  keys Space
  wait_for_text "Press TAB key to DELETE an entry" 10
  DAILY_TARGET=$(screen_text | sed -n 3p | cut -c44-50)
  kill -TERM "$GAME"
  expect_status 143 5
  [[ ! -e "$WORK/LPT1.PRN" ]] || fail "with the printer off the game made LPT1.PRN"
  cleanup
}

flow_options_daily_round() {
  local tool=${LEXIPOND_WORDS_TOOL:-}
  [[ -x "$tool" ]] || fail "LEXIPOND_WORDS_TOOL must name the word tool"
  local first second
  daily_target
  first=$DAILY_TARGET
  daily_target
  second=$DAILY_TARGET
  [[ "$first" =~ ^[A-Z]{7}$ ]] || fail "no daily target read: '$first'"
  [[ "$first" == "$second" ]] || fail "two daily runs drew $first and $second"

  new_work
  printf '%s\n' abstain bait anti nabs stain satin basin abatis > "$WORK/list.txt"
  "$tool" build --any-lengths "$WORK/list.txt" "$WORK" > "$WORK/build.out" 2>&1 ||
    fail "lexipond-words build failed: $(cat "$WORK/build.out")"
  GAME_ARGS="--daily --minutes 1 --check-words" start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Tester
  keys 7 Enter
  wait_for_text "Press any key to start"
  keys Space
  wait_for_text "I found 7 words"
  text_at 3 44 "ABSTAIN"
  wait_for_text "Time left  = 00:5"
  text_at 1 30 "Elapsed time  ="
  text_at 1 55 "Time left  ="

  # Each kind of entry with its sign and colour: a word (no sign), too
  # short, a letter ABSTAIN lacks, the target, no word of the list, a
  # repeat.
  local entry
  for entry in bait bat boat abstain snab bait; do
    keys -l "$entry"
    keys Enter
  done
  wait_for_text_at 7 5 'BAIT"'
  text_at 5 5 "BAIT"
  colour_at 5 5 15 0
  text_at 5 21 "BAT<"
  colour_at 5 24 14 0
  text_at 5 37 "BOAT!"
  colour_at 5 41 12 0
  text_at 5 53 "ABSTAIN="
  colour_at 5 60 14 0
  text_at 5 69 "SNAB?"
  colour_at 5 73 14 0
  colour_at 7 9 13 0

  # No key: at one minute the game ends by itself, as Esc ends it.
  wait_for_text "Terminated at 1 minute mark" 70
  text_at 1 47 "Terminated at 1 minute mark"
  wait_for_text "Press any key for SUMMARY"
  keys End
  wait_for_text "Any other key: SUMMARY"
  screen_text | grep -q "^Words you missed: in the order I found them" || fail "no words missed in the review"
  screen_text | grep -qx "ABATIS          SATIN           NABS" || fail "the words missed are not listed"
  screen_text | grep -qx "BASIN           STAIN           ANTI" || fail "the words missed are not listed"
  screen_text | grep -qF "This run: 1 game, you found 1 of my 7 words (14%)" || fail "no tally of the run"
  keys Space
  wait_for_text "Point SUMMARY for ABSTAIN"
  text_at 5 29 "Daily word of $(date +%F)"
  # The bonus of 17 less the minute: 16; BAIT twice +2, BAT, ABSTAIN and
  # SNAB -1 each, BOAT -2.
  wait_for_text "On this word you scored 13 points."
  keys Space
  wait_for_text "Press ESC to end or any key to continue"
  grep -q '^"[0-9/]*","ABSTAIN",29,13' "$WORK/TESTER.GAM" ||
    fail "TESTER.GAM lacks the game: $(head -3 "$WORK/TESTER.GAM")"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
