# The title screen and menu of a fresh start, 40 columns wide in terminal
# columns 21-60; the printer switch both ways; Esc to the closing notice,
# which stays 14 to 15 seconds whatever is pressed; then the end. This is
# the one flow that waits the notice out (its length is checked on the
# headless clock): it also shows what only the normal end shows, a window
# of 80 x 22 that grew to 80 x 25 on the game's request asked back to its
# size, and nothing typed during the notice left for the shell.
flow_title_menu_and_end() {
  start_game "$BINARY" 80 22
  wait_for_text "please enlarge this one (now 80 x 22)."
  tmux -L "$SOCKET" pipe-pane -O -t "$SESSION" "cat >> '$WORK/output.bytes'"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 25  # as a terminal honouring the request
  wait_for_text "ESC - End Program"
  text_at 2 31 "Welcome to Lexipond°"
  text_at 4 32 "≈ the Word Game ≈"
  [[ $(first_column 8) == 24 && $(last_column 8) == 56 ]] ||
    fail "the attribution line is not at columns 24-56: $(screen_text | sed -n 8p)"
  text_at 12 27 "Enter one of the following:"
  text_at 15 32 "1 - Play Lexipond"
  text_at 17 32 "2 - Read Documentation"
  text_at 19 32 "3 - Turn Printer Off"
  text_at 22 30 "ESC - End Program"
  [[ $(first_column 25) == 25 ]] || fail "the notice on row 25 does not start at column 25"
  [[ $(last_column 25) -le 60 ]] || fail "the notice on row 25 runs past column 60"
  local row
  for row in 1 3 5 6 7 9 10 11 13 14 16 18 20 21 23 24; do
    [[ $(first_column $row) == 0 ]] || fail "row $row should be blank: $(screen_text | sed -n ${row}p)"
  done
  # Colours: magenta, green, black and blue on white; the border (white)
  # left of the 40 columns.
  colour_at 2 31 5 7
  colour_at 4 32 5 7
  colour_at 8 24 2 7
  colour_at 12 27 0 7
  colour_at 15 32 0 7
  colour_at 22 30 1 7
  colour_at 25 25 5 7
  colour_at 10 5 - 7
  colour_at 10 20 - 7
  [[ $(spool_lines) == 1 ]] || fail "the probe should have sent one line to LPT1.PRN"

  # Keys that are not menu keys change nothing: the 3 typed after them is
  # the first key the menu takes.
  local before
  before=$(screen_text | sed 19d)
  keys 4 x Enter Up F1 3
  wait_for_text "3 - Turn Printer On "
  [[ "$(screen_text | sed 19d)" == "$before" ]] || fail "a key that is not on the menu changed the screen"
  text_at 19 32 "3 - Turn Printer On"
  colour_at 2 31 9 7  # redrawn in light blue, without clearing
  keys 3
  wait_for_text "3 - Turn Printer Off"
  text_at 19 32 "3 - Turn Printer Off"
  [[ $(spool_lines) == 2 ]] || fail "switching the printer on should send one line to LPT1.PRN"

  local started ended
  started=$(now)
  keys Escape
  wait_for_text "Thank you" 5
  # 80 columns: the rows of the notice at their columns, bright white on red.
  local -A at=([2]=15 [4]=34 [5]=34 [6]=34 [9]=16 [15]=15 [17]=8 [19]=15)
  for row in "${!at[@]}"; do
    [[ $(first_column "$row") == "${at[$row]}" ]] ||
      fail "notice row $row starts at column $(first_column "$row"), not ${at[$row]}"
  done
  for row in 1 3 7 8 10 11 12 13 14 16 18 20 21 22 23 24 25; do
    [[ $(first_column $row) == 0 ]] || fail "notice row $row should be blank"
  done
  colour_at 2 15 15 4
  colour_at 9 16 15 4
  colour_at 9 1 - 4
  [[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows during the notice"
  keys x Enter Escape 1  # not taken: the notice keeps its time
  expect_status 0 20
  ended=$(now)
  awk -v s="$started" -v e="$ended" 'BEGIN { d = e - s; exit !(d >= 14.0 && d <= 15.6) }' ||
    fail "the closing notice lasted $(awk -v s="$started" -v e="$ended" 'BEGIN{print e - s}') s"
  expect_terminal_modes_restored
  [[ $(terminal_input_pending) == 0 ]] || fail "what was typed during the closing notice was left for the shell"
  [[ $(grep -o $'\e\[8;22;80t' "$WORK/output.bytes" | wc -l) == 1 ]] ||
    fail "the window was not asked back to 80 x 22 once at the end: $(od -c "$WORK/output.bytes" | tail -3)"
  # The notice stays: its text on the normal screen, at its rows and columns.
  text_at 2 15 "Thank you for playing Lexipond, the Word Game. It comes from"
  text_at 4 34 "The Lexipond project"
  text_at 5 34 "Manual: menu item 2, or  man lexipond"
  text_at 6 34 "Free software under the MIT licence"
  text_at 9 16 "Lexipond is free. If you enjoy it, share it with a friend!"
  text_at 17 8 "While the printer is on (menu item 3), they gather in LPT1.PRN in this"
  text_at 19 15 "folder, and  lp LPT1.PRN  prints it. Goodbye for now!"
  for row in 1 3 7 8 10 11 12 13 14 16 18; do
    [[ $(first_column $row) == 0 ]] || fail "row $row of the normal screen should be blank"
  done
  ! screen_text | grep -q "ESC - End Program" || fail "the menu shows on the normal screen"
  [[ ! -s "$WORK/stderr.txt" ]] || fail "the normal end wrote to standard error"
}
