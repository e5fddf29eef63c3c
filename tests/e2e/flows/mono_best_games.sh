# On a monochrome terminal without blink (xterm-mono) the game just played
# still stands out in the best-games table: every row there is in reverse
# video on its background, and the new one is underlined as well.
flow_mono_best_games() {
  new_work
  # Ann's best seven-letter game so far scored 50: the new one comes second.
  printf 'Ann\r\n' > "$WORK/Names"
  {
    printf '"1/01/26","BASTION",100,50\r\n'
    local line
    for ((line = 2; line <= 45; line++)); do printf '"","",0,0\r\n'; done
  } > "$WORK/ANN.GAM"
  GAME_TERM=xterm-mono start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Ann
  keys -l 7
  keys Enter
  wait_for_text "Press any key to start" 20
  keys Space
  wait_for_text "Press TAB key to DELETE an entry" 10
  keys Escape
  wait_for_text "Press any key for SUMMARY" 60
  keys Space
  wait_for_text "Point SUMMARY for" 10
  keys Space
  wait_for_text "SUMMARY of Ann's best games" 10
  text_at 5 34 "BASTION"
  # Bold and reverse, the new game underlined too; the empty rows below in
  # reverse alone.
  [[ $(look_at 5 34) == "1 0 1 0" ]] || fail "the best game: '$(look_at 5 34)' (bold underline reverse blink)"
  [[ $(look_at 7 34) == "1 1 1 0" ]] || fail "the new game: '$(look_at 7 34)' (bold underline reverse blink)"
  [[ $(look_at 9 47) == "0 0 1 0" ]] || fail "an empty row: '$(look_at 9 47)' (bold underline reverse blink)"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
