# A fault of the program itself (a bad memory access, an abort) still gives
# the terminal back before the process dies of it.
flow_harden_faults() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  local key status
  for key in C-a C-b; do
    start_game "$probe"
    wait_for_file keys.txt 5  # the probe has the terminal
    [[ "$(pane_flag alternate_on)" == 1 ]] || fail "the probe did not take the terminal"
    keys "$key"
    status=$(wait_for_end 5)
    if [[ $key == C-a ]]; then
      [[ $status == $((128 + $(kill -l SEGV))) ]] || fail "a bad memory access ended with status $status"
    else
      [[ $status == $((128 + $(kill -l ABRT))) ]] || fail "an abort ended with status $status"
    fi
    expect_terminal_restored
    cleanup
  done
}
