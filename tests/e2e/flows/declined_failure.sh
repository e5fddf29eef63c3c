# A failure that nothing takes ends the program: the terminal is restored,
# the failure's message is on standard error and the status is 1.
flow_declined_failure() {
  local probe=${LEXIPOND_FAILURE_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_FAILURE_PROBE does not name the failure probe"
  start_game "$probe"
  wait_for_text "ESC - End Program"
  text_at 15 32 "1 - Play Lexipond"
  keys x
  expect_status 1 5
  [[ "$(cat "$WORK/stderr.txt")" == "Illegal function call" ]] ||
    fail "standard error holds '$(cat "$WORK/stderr.txt")', not the failure's message"
  expect_terminal_restored
}
