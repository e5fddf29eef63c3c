# NO_COLOR set to a text turns the colours off on a terminal that has them:
# the screens show as on a monochrome terminal, in reverse video where the
# background is not black and in bold for the bright colours. NO_COLOR set
# but empty changes nothing.
flow_no_colour() {
  export NO_COLOR=1
  start_game "$BINARY"
  unset NO_COLOR
  wait_for_text "ESC - End Program"
  # Not one colour in what the terminal shows, and reverse video for the
  # title's white background.
  local sgr
  sgr=$(tmux -L "$SOCKET" capture-pane -p -e -t "$SESSION" | grep -o $'\e\\[[0-9;]*m' | sed 's/^.\[//; s/m$//' | tr ';' '\n' | sort -u)
  grep -qx 7 <<< "$sgr" || fail "no reverse video on the title screen: $(tr '\n' ' ' <<< "$sgr")"
  ! grep -qE '^(3[0-9]|4[0-9]|9[0-7]|10[0-7])$' <<< "$sgr" ||
    fail "colours on the terminal with NO_COLOR=1: $(tr '\n' ' ' <<< "$sgr")"
  style_is 2 31 "-1 -1 0 0"
  keys 3
  wait_for_text "3 - Turn Printer On "
  style_is 2 31 "-1 -1 0 1"  # light blue: bold
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
  cleanup

  export NO_COLOR=
  start_game "$BINARY"
  unset NO_COLOR
  wait_for_text "ESC - End Program"
  colour_at 2 31 5 7
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
