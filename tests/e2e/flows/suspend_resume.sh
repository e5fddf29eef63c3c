# Suspended with SIGTSTP, the game gives the terminal back; continued, it
# takes it again and redraws everything.
flow_suspend_resume() {
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  keys 3
  wait_for_text "3 - Turn Printer On "
  keys C-z
  wait_for_file stty.stopped 5
  cmp -s "$WORK/stty.before" "$WORK/stty.stopped" || fail "the stopped game left the tty modes changed"
  [[ "$(pane_flag alternate_on)" == 0 ]] || fail "the stopped game kept the alternate screen"
  [[ "$(pane_flag cursor_flag)" == 1 ]] || fail "the stopped game left the cursor hidden"
  ! screen_text | grep -q "Lexipond" || fail "the game's screen shows while it is stopped"
  touch "$WORK/resume"
  wait_for_text "ESC - End Program" 5
  text_at 2 31 "Welcome to Lexipond°"
  text_at 8 24 "By"
  text_at 19 32 "3 - Turn Printer On "
  text_at 22 30 "ESC - End Program"
  [[ "$(pane_flag alternate_on)" == 1 ]] || fail "the continued game is not on its own screen"
  keys 3  # and it still answers
  wait_for_text "3 - Turn Printer Off"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
