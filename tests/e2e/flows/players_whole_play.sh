# A new player registers, plays a game to the report and the best-games
# table, plays a second game, and ends play with Esc through the five
# tables; the history file on disk then holds both results, byte for byte.
# A second run finds the player by name in another letter case.

# The target word on row 3 of the game screen, shown from column
# 47 - length / 2 once the start key is pressed.
target_word() {
  local length=$1 line
  line=$(screen_text | sed -n 3p)
  echo "${line:47-length/2-1:length}"
}

# start_a_game LENGTH: the word-length prompt answered, the start key
# pressed; prints the target word.
start_a_game() {
  local length=$1
  keys -l "$length"
  keys Enter
  wait_for_text "Press any key to start" 20
  keys Space
  wait_for_text "Press TAB key to DELETE an entry" 10
  target_word "$length"
}

# The number the game found, from "I found N words" on row 2.
found_count() {
  report_top
  screen_text | sed -n 2p | sed -n 's/^ *I found *\([0-9]*\) words.*/\1/p'
}

flow_players_whole_play() {
  local tool=${LEXIPOND_WORDS_TOOL:-} data=${LEXIPOND_DATA_DIR:-}
  [[ -x "$tool" ]] || fail "LEXIPOND_WORDS_TOOL does not name the word tool"
  [[ -d "$data" ]] || fail "LEXIPOND_DATA_DIR does not name the data folder"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"

  # No names file yet: the name prompt comes first, black on white, with
  # its mark after the eighth letter.
  keys 1
  wait_for_text "Type your name:"
  text_at 12 25 "OK then in 8 letters or less"
  text_at 14 35 "Type your name:"
  text_at 14 59 "◄"
  colour_at 12 25 0 7
  ! screen_text | grep -qF "Is your NAME on file" || fail "the question came with no names on file"
  keys -l "Ann"
  keys Enter
  wait_for_text "What word length do you want" 10
  [[ "$(cat "$WORK/Names")" == $'Ann\r' ]] || fail "Names holds '$(od -c "$WORK/Names")'"

  # Game 1, seven letters: one word the program finds, one with a letter
  # that the target lacks, then Esc.
  local first found missing letter
  first=$(start_a_game 7)
  [[ "$first" =~ ^[A-Z]{7}$ ]] || fail "no seven-letter target on row 3: '$first'"
  found=$("$tool" solve "$first" "$data" | tail -1)
  [[ -n "$found" ]] || fail "the word tool found nothing in $first"
  for letter in {A..Z}; do
    [[ "$first" == *"$letter"* ]] || { missing=$letter; break; }
  done
  keys -l "$found"
  keys Enter
  keys -l "$missing$missing$missing$missing"
  keys Enter
  keys Escape
  wait_for_text "Press any key for SUMMARY" 60
  text_at 25 28 "Press any key for SUMMARY"
  local count percent
  count=$(found_count)
  [[ "$count" =~ ^[0-9]+$ && "$count" -gt 0 ]] || fail "no word count on row 2"
  percent=$(awk -v n="$count" 'BEGIN { printf "%d", int(100 / n + 0.5) }')
  screen_text | grep -qF "The following words may be found in $first:" || fail "no word list for $first"
  # The word is the list's last; a list longer than the screen shows it in
  # the printer's copy.
  screen_text | grep -qE "(^| )$found( |$)" || tr -d '\r' < "$WORK/LPT1.PRN" | grep -qE "(^| )$found( |$)" ||
    fail "$found is not in the program's list"

  keys Space
  wait_for_text "Point SUMMARY for $first" 10
  text_at 3 29 "Point SUMMARY for $first"
  text_at 8 24 "On this word you scored 16 points."
  text_at 10 26 "Your time bonus was 17 points."
  text_at 18 29 "The time is now"
  text_at 25 29 "Strike any key to continue"
  # The printer is on from the start: the report went to the spool file.
  grep -qF "The following words may be found in $first:" "$WORK/LPT1.PRN" || fail "no word list in LPT1.PRN"
  grep -qF "While you found the following words in $first:" "$WORK/LPT1.PRN" || fail "no entries in LPT1.PRN"
  grep -qF "On this word you scored 16 points in 0 minutes."$'\r\r\r\r' "$WORK/LPT1.PRN" ||
    fail "no score line in LPT1.PRN: $(tail -c 120 "$WORK/LPT1.PRN" | od -c)"
  keys Space
  wait_for_text "SUMMARY of Ann's best games" 10
  text_at 1 28 "SUMMARY of Ann's best games"
  text_at 3 23 "DATE    *** WORD ***  PERCENT  SCORE"
  text_at 5 34 "$first"
  text_at 25 21 "Press ESC to end or any key to continue"
  local blink
  read -r _ _ blink _ <<< "$(style_at 5 34)"
  [[ "$blink" == 1 ]] || fail "the game just played does not blink: $(style_at 5 34)"
  colour_at 7 47 7 5
  # Saved as soon as it entered the table.
  local today empty line1
  today=$(date +%-m/%d/%y)
  empty=$'"","",0,0\r\n'
  line1="\"$today\",\"$first\",$percent,16"$'\r\n'
  cmp -s <(printf "%s" "$line1") <(head -c ${#line1} "$WORK/ANN.GAM") ||
    fail "ANN.GAM does not start with the result: $(head -1 "$WORK/ANN.GAM" | od -c | head -3)"

  # Game 2, eight letters, no entries.
  keys n
  wait_for_text "What word length do you want" 10
  local second
  second=$(start_a_game 8)
  [[ "$second" =~ ^[A-Z]{8}$ ]] || fail "no eight-letter target on row 3: '$second'"
  keys Escape
  wait_for_text "Press any key for SUMMARY" 60
  keys Space
  wait_for_text "Point SUMMARY for $second" 10
  text_at 8 24 "On this word you scored 20 points."
  keys Space
  wait_for_text "SUMMARY of Ann's best games" 10
  text_at 5 33 "$second"

  # Esc ends play: the five tables in the length form, then the title.
  keys Escape
  local length background
  for length in 7 8 9 10 11; do
    wait_for_text "Ann's best $length letter word games" 10
    text_at 1 26 "Ann's best $length letter word games"
    background=$((12 - length))
    colour_at 1 26 15 "$background"
    text_at 25 29 "Strike any key to continue"
    keys Space
  done
  wait_for_text "ESC - End Program" 10

  local expected="$line1" i
  for ((i = 2; i <= 9; i++)); do expected+=$empty; done
  expected+="\"$today\",\"$second\",0,20"$'\r\n'
  for ((i = 11; i <= 45; i++)); do expected+=$empty; done
  [[ "$(cat "$WORK/ANN.GAM"; printf x)" == "${expected}x" ]] ||
    fail "ANN.GAM is not as expected: $(od -c "$WORK/ANN.GAM" | head -8)"
  [[ $(ls "$WORK" | grep -ci '\.gam') == 1 ]] || fail "more than one history file: $(ls "$WORK")"

  # Ending the program now loses nothing: it was all saved.
  kill -TERM "$GAME"
  expect_status 143 10
  [[ "$(cat "$WORK/ANN.GAM"; printf x)" == "${expected}x" ]] || fail "ANN.GAM changed at the end"

  # A second run: the player is found by name in another letter case; no
  # second registration, no second file.
  tmux -L "$SOCKET" kill-server 2>/dev/null || true
  rm -f "$WORK/status" "$WORK/game.pid"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play "aNN"
  [[ "$(cat "$WORK/Names")" == $'Ann\r' ]] || fail "Names gained a line: $(od -c "$WORK/Names")"
  [[ $(ls "$WORK" | grep -ci '\.gam') == 1 ]] || fail "a second history file: $(ls "$WORK")"
  kill -TERM "$GAME"
  expect_status 143 10
  [[ "$(cat "$WORK/ANN.GAM"; printf x)" == "${expected}x" ]] || fail "ANN.GAM changed in the second run"
}
