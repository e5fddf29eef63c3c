# Under a file-size limit of nothing (ulimit -f 0) every write to LPT1.PRN
# fails and raises SIGXFSZ in the game's own write: the printer answers as
# one that is not ready (the beep, the menu item "Turn Printer On"), and
# the waits that follow still sleep.
flow_printer_size_limit() {
  GAME_LIMITS="-f 0" start_game "$BINARY"
  wait_for_text "ESC - End Program"
  text_at 19 32 "3 - Turn Printer On "
  [[ "$(pane_flag window_bell_flag)" == 1 ]] || fail "no beep when the probe met the limit"
  wait_until 5 "the game did not wait" game_waits
  expect_idle
  tmux -L "$SOCKET" kill-session -C -t "$SESSION"  # clears the bell flag
  keys 3  # on again: the printer does not answer
  wait_until 5 "no beep when the printer met the limit again" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
  wait_for_text "Welcome" 5
  text_at 19 32 "3 - Turn Printer On "
  wait_until 5 "the game did not wait" game_waits
  expect_idle
  [[ ! -s "$WORK/LPT1.PRN" ]] || fail "LPT1.PRN grew past the limit"
  keys C-c
  expect_status 130 5
  expect_terminal_restored
}
