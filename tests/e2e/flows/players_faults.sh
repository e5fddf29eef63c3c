# What a player has won survives the faults a real terminal and a real
# folder bring: a FIFO in place of the names file is told, never waited on;
# a damaged history file is kept aside and what can be read of it is kept;
# a save of a history file made read-only is told and tried again once it
# may be written; a signal while the report is on the screen still saves
# the game just scored. The name prompt refuses a name with a slash and takes no
# more than its row holds. (start_a_game and found_count come from
# players_whole_play.sh.)

# one_found_word_game: a seven-letter game in which one word the program
# finds is entered, ended with Esc; prints the target word once the word
# lists are shown.
one_found_word_game() {
  local target found
  target=$(start_a_game 7)
  found=$("$LEXIPOND_WORDS_TOOL" solve "$target" "$LEXIPOND_DATA_DIR" | tail -1)
  [[ -n "$found" ]] || fail "the word tool found nothing in $target"
  keys -l "$found"
  keys Enter
  keys Escape
  wait_for_text "Press any key for SUMMARY" 60
  echo "$target"
}

flow_players_faults() {
  local tool=${LEXIPOND_WORDS_TOOL:-} data=${LEXIPOND_DATA_DIR:-}
  [[ -x "$tool" ]] || fail "LEXIPOND_WORDS_TOOL does not name the word tool"
  [[ -d "$data" ]] || fail "LEXIPOND_DATA_DIR does not name the data folder"
  new_work
  local empty=$'"","",0,0\r\n' kept=$'"12/01/26","ABSTAIN",50,30\r\n' damaged i
  damaged=$kept$empty$'broken\r\n'
  for ((i = 4; i <= 45; i++)); do damaged+=$empty; done
  printf "%s" "$damaged" > "$WORK/ANN.GAM"
  mkfifo "$WORK/Names"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"

  # A FIFO where the names file should be is told; the game does not wait
  # on it.
  keys 1
  wait_for_text "it is a FIFO." 5
  screen_text | tr -s ' \n' ' ' | grep -qF "The names file Names cannot be read: it is a FIFO." ||
    fail "the FIFO is not told"
  keys Space
  wait_for_text "ESC - End Program"
  rm "$WORK/Names"
  printf 'Ann\n' > "$WORK/Names"  # a line end of LF alone

  # A refused name brings the prompt back empty; the row holds 10 letters.
  keys 1
  wait_for_text "Is your NAME on file? (Y/N)"
  keys n
  wait_for_text "Type your name:"
  keys -l "a/b"
  keys Enter
  wait_for_text_at 14 35 "Type your name:         ◄"
  keys -l "Christopherxyz"
  wait_for_text_at 14 51 "Christophe"
  local cursor
  cursor=$(tmux -L "$SOCKET" display -p -t "$SESSION" '#{cursor_x},#{cursor_y}')
  [[ "$cursor" == "59,13" ]] || fail "the cursor is at $cursor after a full row, not on its last cell"
  keys BSpace BSpace
  wait_for_text_at 14 51 "Christop◄"
  keys Escape
  wait_for_text "ESC - End Program"
  [[ "$(cat "$WORK/Names")" == "Ann" ]] || fail "Esc registered someone: $(od -c "$WORK/Names")"

  # Ann is offered in black; her damaged file is kept aside, and the result
  # that could be read stays hers.
  keys 1
  wait_for_text "Is your NAME on file? (Y/N)"
  keys y
  wait_for_text "Then are you Ann? (Y/N)"
  colour_at 9 38 0 7
  keys y
  wait_for_text "is damaged" 10
  screen_text | tr -s ' \n' ' ' | grep -qF "The history file ANN.GAM is damaged at line 3" ||
    fail "the notice does not name the file and its line"
  screen_text | tr -s ' \n' ' ' | grep -qF "kept as ANN.GAM.damaged." || fail "the notice does not say where"
  [[ "$(cat "$WORK/ANN.GAM.damaged"; printf x)" == "${damaged}x" ]] || fail "ANN.GAM.damaged is not the file as it was"
  keys Space
  wait_for_text "What word length do you want" 10

  # Game 1 with the file made read-only: told, tried again once it may be written.
  chmod 0444 "$WORK/ANN.GAM"
  local first count1
  first=$(one_found_word_game)
  [[ "$first" =~ ^[A-Z]{7}$ ]] || fail "game 1 did not reach its word lists"
  count1=$(found_count)
  keys Space
  wait_for_text "Strike any key to continue" 10
  keys Space
  wait_for_text "R - try again" 10
  screen_text | tr -s ' \n' ' ' | grep -qF "ANN.GAM: it is read-only for its mode (0444)." ||
    fail "the failed save does not say why"
  [[ "$(cat "$WORK/ANN.GAM"; printf x)" == "${damaged}x" ]] || fail "ANN.GAM changed by a failed save"
  chmod 0600 "$WORK/ANN.GAM"
  keys r
  wait_for_text "SUMMARY of Ann's best games" 10
  text_at 5 34 "ABSTAIN"
  text_at 7 34 "$first"

  local today line1 percent1
  today=$(date +%-m/%d/%y)
  percent1=$(awk -v n="$count1" 'BEGIN { printf "%d", int(100 / n + 0.5) }')
  line1="\"$today\",\"$first\",$percent1,18"$'\r\n'
  local expected=$kept$line1
  for ((i = 3; i <= 45; i++)); do expected+=$empty; done
  [[ "$(cat "$WORK/ANN.GAM"; printf x)" == "${expected}x" ]] ||
    fail "ANN.GAM is not as expected: $(head -3 "$WORK/ANN.GAM" | od -c)"

  # Game 2: the terminal is told to end while the word lists are shown.
  keys n
  wait_for_text "What word length do you want" 10
  local second
  second=$(one_found_word_game)
  [[ "$second" =~ ^[A-Z]{7}$ ]] || fail "game 2 did not reach its word lists"
  kill -TERM "$GAME"
  expect_status 143 10
  grep -qF "\"$today\",\"$second\"," "$WORK/ANN.GAM" || fail "the game just scored was lost: $(head -4 "$WORK/ANN.GAM")"
  grep -qF "$line1" "$WORK/ANN.GAM" || fail "the first game was lost"
  [[ $(wc -l < "$WORK/ANN.GAM") == 45 ]] || fail "ANN.GAM has not 45 lines"
  [[ "$(stat -c %a "$WORK/ANN.GAM")" == 600 ]] || fail "the saves did not keep the file's mode"
  ! compgen -G "$WORK/ANN.GAM.new*" > /dev/null || fail "a new copy was left beside the file"
}
