# A larger terminal centres the 80 x 25 area in the border colour; a
# smaller one asks to be enlarged until it is large enough again.
flow_resize() {
  start_game "$BINARY" 100 30
  wait_for_text "ESC - End Program"
  # The area starts at terminal row 3, column 11; the 40 columns at 31.
  text_at 4 41 "Welcome to Lexipond°"
  text_at 17 42 "1 - Play Lexipond"
  colour_at 4 1 - 7
  colour_at 17 30 - 7
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 60 -y 20
  wait_for_text "please enlarge"
  # The request wraps at spaces to the terminal's width.
  text_at 1 1 "Lexipond needs a terminal of 80 x 25: please enlarge this"
  text_at 2 1 "one (now 60 x 20)"
  ! screen_text | grep -q "Play Lexipond" || fail "the menu shows in a terminal too small for it"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 30 -y 20
  wait_for_text "(now 30 x 20)"
  text_at 1 1 "Lexipond needs a terminal of"
  text_at 2 1 "80 x 25: please enlarge this"
  text_at 3 1 "one (now 30 x 20)"
  # Keys typed while the screen cannot be seen are dropped: neither the
  # printer switch nor the end happens. Once the game has read them, the
  # terminal grows again, and the next 3 is the first key the menu takes.
  local before
  before=$(bytes_read)
  keys 3 Escape
  wait_for_keys_read "$before" 2
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 25
  wait_for_text_at 2 31 "Welcome to Lexipond°"
  ! screen_text | grep -q "enlarge" || fail "the request stayed after enlarging"
  text_at 19 32 "3 - Turn Printer Off"
  keys 3
  wait_for_text "3 - Turn Printer On "
  ! screen_text | grep -q "Thank you" || fail "a key typed in the small terminal was acted on"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 90 -y 27
  wait_for_text_at 3 36 "Welcome to Lexipond°"
  keys Escape
  wait_for_text "Thank you" 5
  # The 80-column notice centred, the light magenta border around it.
  [[ $(first_column 3) == 20 ]] || fail "the notice is not centred: $(screen_text | sed -n 3p)"
  colour_at 3 1 - 13
  colour_at 10 3 - 13
  colour_at 10 6 - 4
  colour_at 3 20 15 4
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
