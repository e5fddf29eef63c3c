# Links planted in the folder are never written through: a names file that
# is a link to a file elsewhere is named and left as it is; a history file
# that is a link to a private file is refused, not read, not copied, not
# replaced; a spool LPT1.PRN that is a link to a file elsewhere, or to a
# file not yet made, is a printer not ready, and nothing is made at its end.
flow_links() {
  local outside
  outside=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-e2e-outside.XXXXXX")
  trap 'cleanup; rm -rf "$outside"' EXIT

  # Names as a link to a file elsewhere; LPT1.PRN as a link to a file that
  # does not exist yet.
  new_work
  printf 'Mallory\r\n' > "$outside/list"
  ln -s "$outside/list" "$WORK/Names"
  ln -s "$outside/made" "$WORK/LPT1.PRN"
  start_game "$BINARY"
  wait_for_text "ESC - End Program" 5
  text_at 19 32 "3 - Turn Printer On "
  keys 1
  wait_for_text "Strike any key to continue" 5
  screen_text | tr -s ' \n' ' ' | grep -qF "The names file Names cannot be read: it is a symbolic link." ||
    fail "the link in place of the names file is not named"
  keys Space
  wait_for_text "ESC - End Program" 5
  [[ "$(cat "$outside/list")" == $'Mallory\r' ]] || fail "the linked names file was written"
  [[ -L "$WORK/Names" && -L "$WORK/LPT1.PRN" ]] || fail "a link was replaced"
  [[ ! -e "$outside/made" ]] || fail "a file was made at the spool link's end"
  kill -TERM "$GAME"
  expect_status 143 5
  cleanup

  # KIM.GAM as a link to a private file; LPT1.PRN as a link to a file elsewhere.
  new_work
  printf 'Kim\r\n' > "$WORK/Names"
  printf 'private\r\n' > "$outside/secret"
  chmod 0600 "$outside/secret"
  ln -s "$outside/secret" "$WORK/KIM.GAM"
  : > "$outside/paper"
  ln -s "$outside/paper" "$WORK/LPT1.PRN"
  start_game "$BINARY"
  wait_for_text "ESC - End Program" 5
  text_at 19 32 "3 - Turn Printer On "
  # Switching the echo on asks the printer again: not ready, a beep.
  tmux -L "$SOCKET" kill-session -C -t "$SESSION"  # clears the bell flag
  keys 3
  wait_until 5 "no beep when switching on a printer that is a link" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
  text_at 19 32 "3 - Turn Printer On "
  keys 1
  wait_for_text "Is your NAME on file? (Y/N)" 5
  keys y
  wait_for_text "Then are you Kim? (Y/N)" 5
  keys y
  wait_for_text "Strike any key to continue" 5
  screen_text | tr -s ' \n' ' ' | grep -qF "The history file KIM.GAM cannot be read: it is a symbolic link." ||
    fail "the link in place of the history file is not named"
  keys Space
  wait_for_text "ESC - End Program" 5
  [[ "$(cat "$outside/secret")" == $'private\r' ]] || fail "the private file changed"
  [[ -L "$WORK/KIM.GAM" ]] || fail "the history file's link was replaced"
  ! compgen -G "$WORK/KIM.GAM.*" > /dev/null || fail "a copy was made: $(ls "$WORK")"
  [[ ! -s "$outside/paper" ]] || fail "the spool link was written through"
  kill -TERM "$GAME"
  expect_status 143 5
  cleanup
  rm -rf "$outside"
}
