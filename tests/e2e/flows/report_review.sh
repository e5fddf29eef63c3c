# The review of every word at "Press any key for SUMMARY", in the real
# terminal: word files in the working directory whose one 7-letter target,
# ABCDEFG, holds 133 words (more than a screen shows); a game with a found
# word, a word the target's letters make but the list lacks, and one with a
# letter the target lacks; then the review opened, scrolled to its end and
# back, its marks and colours, the words missed and the run's tally, any
# other key on to the summary, and the game in the history file.

# review_word_files DIR: builds &4 to &11 into DIR from ABCDEFG and the
# words of its letters: every 4-letter choice three ways, every 5- and
# 6-letter choice once.
review_word_files() {
  local dir=$1 letters=abcdefg i j k l m n
  {
    echo abcdefg
    for ((i = 0; i < 7; i++)); do for ((j = i + 1; j < 7; j++)); do
      for ((k = j + 1; k < 7; k++)); do for ((l = k + 1; l < 7; l++)); do
        local a=${letters:i:1} b=${letters:j:1} c=${letters:k:1} d=${letters:l:1}
        echo "$a$b$c$d"
        echo "$b$a$c$d"
        echo "$a$b$d$c"
        for ((m = l + 1; m < 7; m++)); do
          echo "$a$b$c$d${letters:m:1}"
          for ((n = m + 1; n < 7; n++)); do echo "$a$b$c$d${letters:m:1}${letters:n:1}"; done
        done
      done; done
    done; done
  } > "$dir/list.txt"
  "$LEXIPOND_WORDS_TOOL" build --any-lengths "$dir/list.txt" "$dir" > "$dir/build.out" 2>&1 ||
    fail "lexipond-words build failed: $(cat "$dir/build.out")"
}

flow_report_review() {
  [[ -x "${LEXIPOND_WORDS_TOOL:-}" ]] || fail "LEXIPOND_WORDS_TOOL must name the word tool"
  new_work
  review_word_files "$WORK"
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  enter_play Tester
  keys 7 Enter
  wait_for_text "Press any key to start"
  keys Space
  wait_for_text "I found 133 words"
  text_at 3 44 "ABCDEFG"
  keys a b c d Enter
  wait_for_text_at 5 18 "2"
  keys d c b a Enter
  wait_for_text_at 5 34 "3"
  keys z a b c Enter
  wait_for_text_at 5 50 "4"
  keys Escape

  # The report as it stands, with the review's keys beside its prompt.
  wait_for_text "Press any key for SUMMARY"
  text_at 25 28 "Press any key for SUMMARY"
  text_at 25 2 "↑↓ PgUp PgDn: review"

  # Down opens the review at its top: how the game ended, the program's
  # words with those found marked, on 27 lines, then the entries.
  keys Down
  wait_for_text "Any other key: SUMMARY"
  text_at 1 1 "Terminated at 0 minute mark"
  text_at 2 1 "I found 133 words"
  text_at 4 1 "The following words may be found in ABCDEFG:"
  text_at 4 47 "+ you found it"
  text_at 6 1 "ABCD +"
  colour_at 6 1 10 0
  text_at 7 1 "ABCDE"
  colour_at 7 1 15 0
  text_at 25 2 "↑↓ PgUp PgDn Home End: scroll"
  text_at 25 60 "lines 1-24 of 68"

  # PgDn: the next page, whose middle lines are the entries with their
  # points; Up a line, PgUp to the top; End: the words missed in the order
  # found and the run so far; Home.
  keys NPage
  wait_for_text "lines 25-48 of 68"
  text_at 10 1 "Your entries:"
  text_at 12 1 "ABCD +1"
  colour_at 12 1 10 0
  text_at 12 17 "DCBA -1"
  colour_at 12 17 14 0
  text_at 12 33 "ZABC -2"
  colour_at 12 33 12 0
  text_at 14 1 "Words you missed: in the order I found them"
  keys Up
  wait_for_text "lines 24-47 of 68"
  keys PPage
  wait_for_text "lines 1-24 of 68"
  keys End
  wait_for_text "lines 45-68 of 68"
  text_at 24 1 "This run: 1 game, you found 1 of my 133 words (1%)"
  keys Home
  wait_for_text "lines 1-24 of 68"
  text_at 1 1 "Terminated at 0 minute mark"

  # Any other key goes on to the summary: ABCD +1, DCBA -1, ZABC -2 and
  # the bonus of 17.
  keys Space
  wait_for_text "Point SUMMARY for ABCDEFG"
  wait_for_text "On this word you scored 15 points."
  keys Space
  wait_for_text "Press ESC to end or any key to continue"
  keys Escape
  local k before
  for ((k = 0; k < 5; k++)); do
    wait_for_text "Strike any key to continue"
    before=$(screen_text)
    keys Space
    wait_until 5 "Space did not move on from the screen" '[[ "$(screen_text)" != "$before" ]]'
  done
  wait_for_text "ESC - End Program"
  grep -q '^"[0-9/]*","ABCDEFG",1,15' "$WORK/TESTER.GAM" || fail "TESTER.GAM lacks the game: $(head -3 "$WORK/TESTER.GAM")"
}
