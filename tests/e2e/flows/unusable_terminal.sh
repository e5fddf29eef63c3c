# The game cannot start without a terminal it can drive: one curses does not
# know, one that cannot place the cursor (dumb, or a description without
# cursor addressing). It says so on standard error, naming the terminal, and
# ends with status 1, leaving the terminal as it was.
flow_unusable_terminal() {
  local term
  local -a terms=(lexipond-no-such-terminal dumb)
  command -v tic > /dev/null && terms+=(lexipond-no-cup)  # tic makes its description
  for term in "${terms[@]}"; do
    new_work
    if [[ $term == lexipond-no-cup ]]; then
      # A terminal that clears and knows its size, but cannot address the cursor.
      mkdir -p "$WORK/terminfo"
      printf 'lexipond-no-cup|a terminal without cursor addressing,\n\tam, cols#80, lines#25, bel=^G, clear=\\E[H\\E[J, cr=\\r,\n' \
        > "$WORK/terminfo.src"
      tic -o "$WORK/terminfo" "$WORK/terminfo.src" || fail "tic would not compile the test terminal"
      export TERMINFO="$WORK/terminfo"
    fi
    GAME_TERM=$term start_game "$BINARY"
    expect_status 1 5
    [[ "$(cat "$WORK/stderr.txt")" == "lexipond: cannot drive the terminal (TERM=$term)" ]] ||
      fail "TERM=$term: the message is '$(cat "$WORK/stderr.txt")'"
    expect_terminal_restored
    unset TERMINFO
    cleanup
  done
}
