# Two games at once in one folder, in two terminals of one tmux server: both
# type the new name Kim and press Enter at the same moment, both play a game
# as Kim and end play. Names holds Kim once, and KIM.GAM holds both games,
# whichever saved first. (one_found_word_game comes from players_faults.sh.)

# start_second_game BINARY: a second window, e2e2, whose game runs in the
# same folder; its wrapper keeps its own files (game2.pid, status2, ...).
start_second_game() {
  sed -e 's/game\.pid/game2.pid/' -e 's/stderr\.txt/stderr2.txt/' -e 's/stty\.\([a-z]*\)/stty2.\1/g' \
    -e 's/status\.tmp/status2.tmp/g' -e 's/mv status2\.tmp status$/mv status2.tmp status2/' \
    "$WORK/run.sh" > "$WORK/run2.sh"
  tmux -L "$SOCKET" new-session -d -x 80 -y 25 -s e2e2 "bash $WORK/run2.sh" || fail "tmux would not start the second game"
  wait_for_file game2.pid 5
}

# in_both COMMAND...: the command in the first window, then in the second.
in_both() {
  SESSION=e2e "$@"
  SESSION=e2e2 "$@"
}

flow_players_two_games() {
  local tool=${LEXIPOND_WORDS_TOOL:-} data=${LEXIPOND_DATA_DIR:-}
  [[ -x "$tool" ]] || fail "LEXIPOND_WORDS_TOOL does not name the word tool"
  [[ -d "$data" ]] || fail "LEXIPOND_DATA_DIR does not name the data folder"
  new_work
  printf 'Ann\r\n' > "$WORK/Names"
  start_game "$BINARY"
  start_second_game "$BINARY"
  in_both wait_for_text "ESC - End Program"

  # Kim typed in both, Enter in both at once: one registration.
  in_both keys 1
  in_both wait_for_text "Is your NAME on file? (Y/N)"
  in_both keys n
  in_both wait_for_text "Type your name:"
  in_both keys -l "Kim"
  tmux -L "$SOCKET" send-keys -t e2e Enter \; send-keys -t e2e2 Enter
  in_both wait_for_text "What word length do you want" 10
  [[ "$(cat "$WORK/Names"; printf x)" == $'Ann\r\nKim\r\nx' ]] || fail "Names holds $(od -c "$WORK/Names")"

  # A game each, as Kim; the saves after the summaries, then the ends of
  # play, come one right after the other.
  local first second
  first=$(SESSION=e2e one_found_word_game)
  second=$(SESSION=e2e2 one_found_word_game)
  [[ "$first" =~ ^[A-Z]{7}$ && "$second" =~ ^[A-Z]{7}$ ]] || fail "the games did not reach their word lists"
  in_both keys Space
  in_both wait_for_text "Strike any key to continue" 10
  tmux -L "$SOCKET" send-keys -t e2e Space \; send-keys -t e2e2 Space
  in_both wait_for_text "SUMMARY of Kim's best games" 10
  in_both keys Escape
  local i
  for ((i = 0; i < 5; i++)); do
    in_both wait_for_text "Strike any key to continue" 10
    in_both keys Space
  done
  in_both wait_for_text "ESC - End Program" 10
  ! grep -q "R - try again" <(SESSION=e2e screen_text) <(SESSION=e2e2 screen_text) || fail "a save failed"

  # Both games are in KIM.GAM, in its 45 lines.
  [[ $(wc -l < "$WORK/KIM.GAM") == 45 ]] || fail "KIM.GAM has not 45 lines"
  local expected=2 found
  [[ "$first" == "$second" ]] || expected=1
  for word in "$first" "$second"; do
    found=$(grep -c "\"$word\"" "$WORK/KIM.GAM")
    ((found >= expected)) || fail "the game of $word is not in KIM.GAM: $(head -3 "$WORK/KIM.GAM")"
  done
  [[ "$(cat "$WORK/Names"; printf x)" == $'Ann\r\nKim\r\nx' ]] || fail "Names holds $(od -c "$WORK/Names")"
  ls "$WORK" | grep -q '\.new' && fail "a new copy was left: $(ls "$WORK")"
  return 0
}
