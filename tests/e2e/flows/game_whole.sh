# A whole game in the real binary: from the menu into play, the word-length
# prompt with a refused answer, the game screen before and after the start
# key, the clock ticking, a word the search finds, a wrong one, a Backspace,
# a deletion through the delete dialog, Esc, and the report. Then a game of
# a hundred entries (the spool file, column 80) and a damaged word file in
# the working directory.

# The text of a row from a column on, trailing spaces dropped.
row_from() {
  local line
  line=$(screen_text | sed -n "$1p")
  line=${line:$2-1}
  echo "${line%"${line##*[! ]}"}"
}

flow_game_whole() {
  [[ -x "${LEXIPOND_WORDS_TOOL:-}" && -d "${LEXIPOND_DATA_DIR:-}" ]] ||
    fail "LEXIPOND_WORDS_TOOL and LEXIPOND_DATA_DIR must name the word tool and the word files"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Tester

  # A refused length is erased and asked again on the same row, where the 7
  # typed next shows.
  text_at 3 27 "What word length do you want?"
  keys 6 Enter 7
  wait_until 5 "the refused 6 was not erased and asked again on row 3" \
    '[[ $(row_from 3 27) == "What word length do you want? 7" ]]'
  [[ $(first_column 4) == 0 ]] || fail "row 4 should be empty after the refusal"
  keys Enter

  # Before the start key: the table of the game screen, the word hidden.
  wait_for_text "Press any key to start"
  text_at 25 30 "Press any key to start"
  text_at 1 30 "Elapsed time  ="
  text_at 2 60 "17 minute bonus limit"
  text_at 3 31 "Your word is"
  [[ $(last_column 3) == 42 ]] || fail "the word is on row 3 before the start key: $(row_from 3 1)"
  text_at 5 2 "1"
  colour_at 1 30 15 0
  colour_at 2 60 11 0
  colour_at 3 31 15 0

  keys Space
  wait_for_text "Press TAB key to DELETE an entry or ESC to END game"
  text_at 25 15 "Press TAB key to DELETE an entry or ESC to END game"
  local target
  target=$(row_from 3 44)
  [[ "$target" =~ ^[A-Z]{7}$ ]] || fail "no word of 7 letters at row 3, column 44: '$target'"
  colour_at 3 44 15 0
  wait_for_text "I found"
  [[ $(row_from 2 1) =~ ^I\ found\ [0-9]+\ words\ +17\ minute\ bonus\ limit$ ]] ||
    fail "row 2 is not the found line and the bonus line: $(row_from 2 1)"
  colour_at 2 1 11 0

  # The clock at row 1, column 47 ticks.
  local first second
  first=$(row_from 1 47)
  [[ "$first" =~ ^00:0[0-9]$ ]] || fail "no game clock at row 1, column 47: '$first'"
  wait_until 3 "the clock did not move from $first" '[[ $(row_from 1 47) != "$first" ]]'

  # A word the search finds (typed with one letter too many, taken back by
  # Backspace), a wrong one, and one more that the delete dialog removes.
  local word
  word=$("$LEXIPOND_WORDS_TOOL" solve "$target" "$LEXIPOND_DATA_DIR" | head -1)
  [[ -n "$word" ]] || fail "lexipond-words solve found no word in $target"
  local lower=${word,,}
  keys "${lower}x"
  wait_for_text_at 5 5 "${word}X"
  keys BSpace
  wait_until 5 "Backspace did not take the X back on row 5" '[[ $(row_from 5 1) == " 1  $word" ]]'
  text_at 5 5 "$word"
  keys Enter
  wait_for_text_at 5 18 "2"
  keys q q q q Enter
  wait_for_text_at 5 34 "3"
  keys z z z z Enter
  wait_for_text_at 5 50 "4"
  text_at 5 21 "QQQQ"
  text_at 5 37 "ZZZZ"
  keys Tab
  wait_for_text_at 25 32 "Delete which entry?"
  keys 3 Enter
  wait_for_text "Press TAB key to DELETE an entry or ESC to END game"
  wait_until 5 "entry 3 was not deleted from row 5" '[[ $(row_from 5 1) =~ ^\ 1\ \ $word\ +2\ \ QQQQ\ +3$ ]]'

  # Esc ends the game; the report follows with the words of the search.
  keys Escape
  wait_for_text "Press any key for SUMMARY"
  report_top
  wait_for_text "The following words may be found in $target:"
  wait_for_text "$word"
  keys Space
  wait_for_text "Point SUMMARY for $target"

  second_game_to_column_eighty
  damaged_word_file_in_the_working_directory
}

# A second game: a hundred entries, so that the first page goes to the
# spool file and entry 100, in the fifth cell of row 23, ends at column 80;
# Backspace there, and a long answer to the delete prompt.
second_game_to_column_eighty() {
  wait_for_text "Strike any key to continue"
  keys Space
  wait_for_text "Press ESC to end or any key to continue"
  keys Space
  wait_for_text "What word length do you want" 10
  keys 7 Enter
  wait_for_text "Press any key to start"
  keys Space
  wait_for_text "I found"
  local before k
  before=$(spool_lines)
  for ((k = 1; k <= 49; k++)); do keys a b Enter; done
  wait_for_text_at 23 66 "50"
  [[ $(spool_lines) == "$before" ]] || fail "the spool file grew before the page was full"
  keys c d Enter
  wait_for_text_at 5 2 "51"
  [[ $(row_from 7 1) == "" ]] || fail "row 7 was not blanked at the page turn: $(row_from 7 1)"
  wait_until 5 "the first page did not reach the spool file as 12 lines" '(($(spool_lines) == before + 12))'
  [[ $(tail -n 3 "$WORK/LPT1.PRN" | head -n 1) == " 46 AB           47 AB           48 AB           49 AB           50 CD" ]] ||
    fail "the page's last line is '$(tail -n 3 "$WORK/LPT1.PRN" | head -n 1)'"
  for ((k = 51; k <= 99; k++)); do keys e f Enter; done
  wait_for_text_at 23 66 "100"
  keys -l abcdefghijkl
  wait_for_text_at 23 70 "ABCDEFGHIJK"
  [[ $(last_column 23) == 80 ]] || fail "entry 100 does not end at column 80: $(row_from 23 1)"
  [[ $(row_from 24 1) == "" ]] || fail "row 24 is not empty: $(row_from 24 1)"
  text_at 21 1 " 91 EF"
  keys BSpace
  wait_for_text_at 23 66 "100 ABCDEFGHIJ"
  [[ $(last_column 23) == 79 ]] || fail "Backspace at column 80 left '$(row_from 23 1)'"
  text_at 5 2 "51 EF"
  keys Z
  wait_for_text_at 23 70 "ABCDEFGHIJZ"
  keys Tab
  wait_for_text_at 25 32 "Delete which entry?"
  keys -l 00000000000000000000000000000000
  keys Enter
  wait_until 5 "row 25 did not go back to the game's prompt after the delete dialog" \
    '[[ $(row_from 25 1) == "              Press TAB key to DELETE an entry or ESC to END game" ]]'
  [[ $(last_column 23) == 80 ]] || fail "row 23 changed: $(row_from 23 1)"
}

# A damaged word file in the working directory stands before the built one:
# its name and what is wrong, and play goes back to the title.
damaged_word_file_in_the_working_directory() {
  cleanup
  new_work
  head -c 1000 "$LEXIPOND_DATA_DIR/&6" > "$WORK/&6"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Tester
  keys 7 Enter
  wait_for_text "The word file &6 does not hold whole records of 6 letters."
  text_at 5 1 "The word file &6 does not hold whole records of 6 letters."
  text_at 7 1 "Strike any key to continue"
  local k before
  for ((k = 0; k < 8; k++)); do
    screen_text | grep -qF "ESC - End Program" && return
    before=$(screen_text)
    keys Space
    wait_until 5 "Space did not move on from the screen" '[[ "$(screen_text)" != "$before" ]]'
  done
  fail "play did not go back to the title"
}
