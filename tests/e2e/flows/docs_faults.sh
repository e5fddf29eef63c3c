# The manual's troubles in a real terminal: a damaged Lexipond.URN in the
# folder the game is started from is named, with the advice to remove it,
# and a key goes back to the title; once it is gone the manual that came
# with the game is read, and with a printer that cannot be written
# (LPT1.PRN a folder) Alt-P gives up at once and the pager goes on.
flow_docs_faults() {
  new_work
  printf 'hello world' > "$WORK/Lexipond.URN"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  keys 2
  wait_for_text "The manual cannot be shown: its file is damaged."
  text_at 4 3 "$WORK/Lexipond.URN"
  text_at 6 1 "Its first record does not begin with the number of its last line."
  text_at 8 1 "This copy is read before the one that comes with the game: remove it, or put"
  text_at 25 1 "Strike any key to continue"
  keys x
  wait_for_text "ESC - End Program"

  rm "$WORK/Lexipond.URN"
  rm -f "$WORK/LPT1.PRN"
  mkdir "$WORK/LPT1.PRN"
  open_manual
  [[ "$(pane_flag window_bell_flag)" == 0 ]] || fail "a beep before Alt-P"
  keys M-p
  wait_until 5 "no beep for the printer that cannot be written" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
  [[ -d "$WORK/LPT1.PRN" ]] || fail "LPT1.PRN is no longer a folder"
  text_at 24 1 "Lexipond is free software under the MIT licence."
  # The run stopped after reading record 2: Enter goes on from record 3
  # (an empty line), the next Enter shows record 4.
  keys Enter
  wait_for_text_at 23 1 "Lexipond is free software under the MIT licence."
  keys Enter
  wait_for_text_at 24 1 "Lexipond is a word game for one player."
  keys Escape
  wait_for_text "ESC - End Program"
  text_at 19 32 "3 - Turn Printer On"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
