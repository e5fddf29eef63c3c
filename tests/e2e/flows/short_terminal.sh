# A whole game in a terminal of 80 x 24 and one of 80 x 23 (tmux or GNU
# screen at their usual size, with and without a status line): nothing
# asks the terminal to grow or to be enlarged, every screen has its last
# line on the terminal's last row. Menu key 1: the name, the word length, a
# page of entries and the next, the delete prompt, the report with its
# review, the point summary, the table of the game, the five tables at the
# end; menu key 2: the manual paged and printed; Esc to the closing notice.
# Then a terminal that shrinks under a screen drawn for 25 rows.

# short_entries COUNT WORD: COUNT entries of WORD, each with Enter.
short_entries() {
  local count=$1 word=$2 i sent=()
  for ((i = 0; i < count; i++)); do sent+=("$word" Enter); done
  keys "${sent[@]}"
}

# short_play ROWS: the whole round in a terminal of 80 x ROWS.
short_play() {
  local rows=$1 perPage gridLast
  if ((rows == 24)); then perPage=50 gridLast=23; else perPage=45 gridLast=21; fi
  start_game "$BINARY" 80 "$rows"
  wait_for_text "ESC - End Program"
  [[ "$(pane_flag pane_height)" == "$rows" ]] || fail "the terminal is not $rows rows high any more"
  ! screen_text | grep -q "enlarge" || fail "a terminal of 80 x $rows is asked to be enlarged"
  text_at 2 31 "Welcome to Lexipond°"
  text_at 22 30 "ESC - End Program"
  text_at "$rows" 25 "Free to play, copy and share"

  keys 1
  wait_for_text "Type your name:"
  text_at 14 35 "Type your name:"
  keys -l "Ann"
  keys Enter
  wait_for_text "What word length do you want" 10
  keys -l 7
  keys Enter
  wait_for_text "Press any key to start" 20
  text_at "$rows" 30 "Press any key to start"
  keys Space
  wait_for_text "Press TAB key to DELETE an entry" 10
  text_at "$rows" 15 "Press TAB key to DELETE an entry or ESC to END game"
  text_at 2 60 "17 minute bonus limit"
  # A word the program finds, typed again and again: each counts.
  local target word
  target=$(screen_text | sed -n 3p | sed -n 's/.*Your word is \([A-Z]*\).*/\1/p')
  word=$("$LEXIPOND_WORDS_TOOL" solve "$target" "$LEXIPOND_DATA_DIR" | tail -1)
  [[ -n "$word" ]] || fail "the word tool found nothing in '$target'"

  # A page of entries: the last on the grid's last row, then a new page.
  short_entries $((perPage - 1)) "$word"
  keys -l "cd"
  wait_for_text_at "$gridLast" 66 "$perPage CD"
  keys Enter
  wait_for_text_at 5 2 "$((perPage + 1))"
  [[ $(first_column "$gridLast") == 0 ]] || fail "the new page kept row $gridLast"
  # Enough entries that the review runs past a screen.
  short_entries 30 "$word"
  wait_for_text_at 17 2 "$((perPage + 31))"
  keys -l "ef"
  keys Tab
  wait_for_text "Delete which entry?"
  text_at "$rows" 5 "Esc deletes nothing"
  text_at "$rows" 32 "Delete which entry?"
  keys Escape
  wait_for_text_at "$rows" 15 "Press TAB key to DELETE an entry or ESC to END game"
  keys Escape

  wait_for_text "Press any key for SUMMARY" 60
  text_at "$rows" 28 "Press any key for SUMMARY"
  local review=$((rows - 1))
  keys Home
  wait_for_text "lines 1-$review of" 10
  text_at "$rows" 60 "lines 1-$review of"
  text_at "$rows" 35 "Any other key: SUMMARY"
  text_at 1 1 "Terminated at 0 minute mark"
  # End: the last rows - 1 lines of the review.
  keys End
  wait_until 10 "End did not scroll the review" '! screen_text | grep -q "lines 1-"'
  local shown first last count
  shown=$(screen_text | sed -n "${rows}p" | sed -n 's/.*lines \([0-9]*\)-\([0-9]*\) of \([0-9]*\).*/\1 \2 \3/p')
  read -r first last count <<< "$shown"
  [[ -n "$count" && "$last" == "$count" && $((last - first + 1)) == "$review" ]] ||
    fail "the review's end shows lines '$shown' on row $rows"
  keys Space
  wait_for_text "Point SUMMARY for" 10
  text_at 18 29 "The time is now"
  text_at "$rows" 29 "Strike any key to continue"
  keys Space
  wait_for_text "SUMMARY of Ann's best games" 10
  text_at 3 23 "DATE    *** WORD ***  PERCENT  SCORE"
  text_at "$rows" 21 "Press ESC to end or any key to continue"
  text_at 21 47 "0"  # the ninth game

  keys Escape
  local length
  for length in 7 8 9 10 11; do
    wait_for_text "Ann's best $length letter word games" 10
    text_at 1 26 "Ann's best $length letter word games"
    text_at 21 47 "0"
    text_at "$rows" 29 "Strike any key to continue"
    keys Space
  done
  wait_for_text "ESC - End Program" 10

  # The manual: the introductions, then pages of rows - 1 lines above the
  # status row, to the last page; the whole manual printed from there.
  local status=" Active:   CR    PgDn   Ctrl-PgDn    PgUp   Ctrl-PgUp    Alt-P=Print    ESC=End"
  keys 2
  wait_for_text "This is the LEXIPOND"
  text_at 13 28 "Strike any key to continue"
  keys x
  wait_for_text "Options available are:"
  text_at "$rows" 28 "Strike any key to continue"
  keys y
  wait_for_text "Active:"
  [[ "$(screen_text | sed -n "${rows}p")" == "$status" ]] || fail "the status row: '$(screen_text | sed -n "${rows}p")'"
  text_at 1 1 "LEXIPOND, THE WORD GAME"
  local page
  for page in 2 3; do
    keys NPage
    until screen_text | sed -n 1p | grep -q "page $page"; do
      screen_text | grep -q "page $page" && fail "page $page does not start on row 1"
      sleep 0.1
      keys NPage
    done
    [[ "$(screen_text | sed -n "${rows}p")" == "$status" ]] || fail "page $page lost the status row"
  done
  keys End
  wait_for_text "Enjoy the game!"
  local before
  before=$(screen_text | sed -n "$((rows - 1))p")
  keys Enter
  wait_until 5 "Enter did not scroll the last page" '[[ "$(screen_text | sed -n "$((rows - 2))p")" == "$before" ]]'
  keys M-p
  wait_until 10 "the manual did not reach LPT1.PRN" \
    '[[ -f "$WORK/LPT1.PRN" && $(tr -cd "\f" < "$WORK/LPT1.PRN" | wc -c) -ge 9 ]]'
  wait_until 5 "the pager did not wait for a key again after printing" game_waits
  [[ "$(screen_text | sed -n "${rows}p")" == "$status" ]] || fail "printing changed the status row"
  keys Escape
  wait_for_text "ESC - End Program" 10

  keys Escape
  wait_for_text "Thank you" 5
  ! screen_text | grep -q "enlarge" || fail "the terminal was asked to be enlarged"
  [[ "$(pane_flag pane_height)" == "$rows" ]] || fail "the terminal is not $rows rows high any more"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
  cleanup
}

# A terminal that shrinks to 24 or 23 rows under a screen of 25 shows it
# without rows that show nothing, and plays on: the title, then the game
# screen; the next screen takes the terminal's rows.
short_shrink() {
  start_game "$BINARY" 80 25
  wait_for_text "ESC - End Program"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 24
  wait_for_text_at 24 25 "Free to play, copy and share"
  text_at 22 30 "ESC - End Program"
  ! screen_text | grep -q "enlarge" || fail "the title asks to be enlarged at 80 x 24"
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 25
  wait_for_text_at 25 25 "Free to play, copy and share"
  enter_play Ann
  keys -l 7
  keys Enter
  wait_for_text "Press any key to start" 20
  keys Space
  wait_for_text_at 25 15 "Press TAB key to DELETE an entry or ESC to END game" 10
  tmux -L "$SOCKET" resize-window -t "$SESSION" -x 80 -y 23
  wait_for_text_at 23 15 "Press TAB key to DELETE an entry or ESC to END game"
  keys -l "abc"
  keys Enter
  wait_for_text_at 5 1 " 1  ABC"
  text_at 5 18 "2"
  text_at 3 31 "Your word is"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
  cleanup
}

flow_short_terminal() {
  short_play 24
  short_play 23
  short_shrink
}
