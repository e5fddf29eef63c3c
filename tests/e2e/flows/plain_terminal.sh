# A terminal of eight colours in a locale without UTF-8: the glyphs turn
# into ASCII stand-ins, the bright colours into bold ones.
flow_plain_terminal() {
  GAME_TERM=xterm GAME_LANG=C start_game "$BINARY"
  wait_for_text "ESC - End Program"
  text_at 2 31 "Welcome to Lexipond "  # the degree sign a blank, never a letter
  text_at 4 32 "~ the Word Game ~"
  style_is 2 31 "5 7 0 0"
  keys 3
  wait_for_text "3 - Turn Printer On "
  style_is 2 31 "4 7 0 1"  # light blue: blue and bold
  keys Escape
  wait_for_text "Thank you" 5
  style_is 2 15 "7 1 0 1"  # bright white on red
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
