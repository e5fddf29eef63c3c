# A spool file that cannot be written is a printer that times out: the
# probe beeps and switches the echo off; switching it on again beeps and
# leaves it off. Ctrl-C then ends the game with the terminal restored.
flow_printer_unwritable() {
  new_work
  mkdir "$WORK/LPT1.PRN"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  text_at 19 32 "3 - Turn Printer On "
  [[ "$(pane_flag window_bell_flag)" == 1 ]] || fail "no beep when the printer timed out"
  tmux -L "$SOCKET" kill-session -C -t "$SESSION"  # clears the bell flag
  [[ "$(pane_flag window_bell_flag)" == 0 ]] || fail "the bell flag did not clear"
  keys 3
  wait_for_text "Welcome" 5
  wait_until 5 "no beep when switching the printer on timed out" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
  colour_at 2 31 9 7  # the redraw came
  text_at 19 32 "3 - Turn Printer On "
  keys C-c
  expect_status 130 5
  expect_terminal_restored
}
