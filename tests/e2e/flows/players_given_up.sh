# Results given up are not given up for good: with KIM.GAM read-only, a game
# is played and both saves (after the game, at the end of play) are given
# up; at the menu the terminal is told to end, and the game says on standard
# error what it could not save. Run again with the file writable, the held
# results of a run are gone with it, and the lock file of the folder is a
# plain empty file that the game made. (one_found_word_game comes from
# players_faults.sh.)

# give_up_the_save: at "R - try again", G, then the notice of what is not
# saved.
give_up_the_save() {
  wait_for_text "R - try again" 10
  screen_text | tr -s ' \n' ' ' | grep -qF "KIM.GAM: it is read-only for its mode (0444)." ||
    fail "the failed save does not say why"
  keys g
  wait_for_text "Not saved in KIM.GAM" 10
  keys Space
}

flow_players_given_up() {
  local tool=${LEXIPOND_WORDS_TOOL:-} data=${LEXIPOND_DATA_DIR:-}
  [[ -x "$tool" ]] || fail "LEXIPOND_WORDS_TOOL does not name the word tool"
  [[ -d "$data" ]] || fail "LEXIPOND_DATA_DIR does not name the data folder"
  new_work
  local empty=$'"","",0,0\r\n' history="" i
  for ((i = 1; i <= 45; i++)); do history+=$empty; done
  printf 'Kim\r\n' > "$WORK/Names"
  printf "%s" "$history" > "$WORK/KIM.GAM"
  chmod 0444 "$WORK/KIM.GAM"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  keys 1
  wait_for_text "Is your NAME on file? (Y/N)"
  keys y
  wait_for_text "Then are you Kim? (Y/N)"
  keys y
  wait_for_text "What word length do you want" 10

  local target
  target=$(one_found_word_game)
  [[ "$target" =~ ^[A-Z]{7}$ ]] || fail "the game did not reach its word lists"
  keys Space
  wait_for_text "Strike any key to continue" 10
  keys Space
  give_up_the_save
  wait_for_text "SUMMARY of Kim's best games" 10
  keys Escape
  for ((i = 0; i < 5; i++)); do
    wait_for_text "Strike any key to continue" 10
    keys Space
  done
  give_up_the_save
  wait_for_text "ESC - End Program" 10

  # The end at the menu tries once more and says what it could not save.
  kill -TERM "$GAME"
  expect_status 143 10
  grep -qF "Not saved in KIM.GAM: the result of your last game. (it is read-only for its mode (0444))" \
    "$WORK/stderr.txt" || fail "the end does not say what it could not save: $(cat "$WORK/stderr.txt")"
  [[ "$(cat "$WORK/KIM.GAM"; printf x)" == "${history}x" ]] || fail "KIM.GAM changed"

  # The folder's lock file: made by the game, regular, empty.
  [[ -f "$WORK/LEXIPOND.LCK" && ! -L "$WORK/LEXIPOND.LCK" && ! -s "$WORK/LEXIPOND.LCK" ]] ||
    fail "LEXIPOND.LCK is not an empty file: $(ls -l "$WORK")"
  return 0
}
