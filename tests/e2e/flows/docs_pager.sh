# The manual in a real terminal: menu key 2, both introductory screens in
# 40 columns (terminal columns 21-60), the real manual's first page, PgDn,
# Ctrl-PgDn, Ctrl-PgUp, Home and End, Alt-P (LPT1.PRN then holds the manual
# with a form feed after each page), Esc back to the title.
flow_docs_pager() {
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  keys 2
  wait_for_text "This is the LEXIPOND"
  text_at 5 31 "This is the LEXIPOND"
  text_at 7 26 "Machine Readable Documentation"
  text_at 13 28 "Strike any key to continue"
  colour_at 5 31 15 0
  colour_at 10 5 - 13  # the light magenta border
  [[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows on the title screen"

  keys x
  wait_for_text "Options available are:"
  text_at 2 30 "Options available are:"
  [[ "$(screen_text | sed -n 5p)" == *"Carriage Return = Advance display 1 line"* ]] ||
    fail "row 5: $(screen_text | sed -n 5p)"
  [[ $(first_column 5) == 21 && $(last_column 5) == 60 ]] || fail "the 40-character line is not at columns 21-60"
  [[ $(first_column 6) == 0 ]] || fail "row 6 should be blank"
  text_at 7 23 "PgDn = Advance display to next page"
  text_at 9 26 "Ctrl-PgDn = Go to end of text"
  text_at 11 23 "PgUp = Display previous screen page"
  text_at 13 24 "Ctrl-PgUp = Display start of text"
  text_at 15 27 "Alt-P = Print Documentation"
  text_at 17 32 "ESC = End routine."
  text_at 25 28 "Strike any key to continue"

  local status=" Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End"
  keys y
  wait_for_text "Active:"
  [[ "$(screen_text | sed -n 25p)" == "$status" ]] || fail "the status row: '$(screen_text | sed -n 25p)'"
  colour_at 25 2 14 0
  text_at 1 1 "LEXIPOND, THE WORD GAME"
  text_at 1 67 "page 1"
  text_at 24 1 "Lexipond is free software under the MIT licence."
  colour_at 1 1 15 0
  [[ "$(pane_flag cursor_flag)" == 0 ]] || fail "the cursor shows on the page"

  keys NPage
  wait_for_text "page 2"
  text_at 1 1 "STARTING A GAME"
  keys C-NPage
  wait_for_text "page 9"
  text_at 1 1 "THE WORD LISTS"
  keys C-PPage
  wait_for_text "page 1"
  text_at 1 1 "LEXIPOND, THE WORD GAME"
  keys End
  wait_for_text "page 9"
  keys Home
  wait_for_text "page 1"

  keys Enter
  wait_for_text_at 24 1 "STARTING A GAME"
  [[ $(first_column 1) == 0 ]] || fail "Enter did not scroll the page by one line"
  [[ "$(screen_text | sed -n 25p)" == "$status" ]] || fail "Enter changed the status row"

  # Alt-P: the whole manual, after the probe's empty line, a sheet a page.
  local before
  before=$(spool_lines)
  keys M-p
  wait_until 10 "the manual did not reach LPT1.PRN" \
    '[[ -f "$WORK/LPT1.PRN" && $(tr -cd "\f" < "$WORK/LPT1.PRN" | wc -c) -ge 9 ]]'
  wait_until 5 "the pager did not wait for a key again after printing" game_waits
  [[ $(tr -cd '\f' < "$WORK/LPT1.PRN" | wc -c) == 9 ]] || fail "not one form feed per page"
  [[ "$(tail -c 1 "$WORK/LPT1.PRN")" == $'\f' ]] || fail "the last sheet was not ejected"
  # Each sheet starts with its page's heading.
  awk -v RS='\f' '
    NR == 1 { sub(/^\n+/, "") }  # the empty line of the printer probe
    NF == 0 { next }
    { split($0, lines, "\n"); n++
      if (lines[1] !~ ("page " n "$")) { print "sheet " n " starts with: " lines[1]; bad = 1 } }
    END { exit bad || n != 9 }' "$WORK/LPT1.PRN" || fail "the sheets do not follow the pages"
  [[ $(spool_lines) -gt $((before + 150)) ]] || fail "the printed manual is too short"
  grep -q "^Enjoy the game!" "$WORK/LPT1.PRN" || fail "the last page is not in LPT1.PRN"
  text_at 24 1 "STARTING A GAME"  # the screen stays as it was

  keys Escape
  wait_for_text "ESC - End Program"
  text_at 2 31 "Welcome to Lexipond°"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
