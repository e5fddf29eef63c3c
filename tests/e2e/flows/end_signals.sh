# Every signal whose default action ends a process, sent at the menu, ends
# the game at once, with 128 + the signal's number and the terminal
# restored; Ctrl-C and Ctrl-\ from the keyboard as well. A fault signal sent
# by another process is an end like the rest.
flow_end_signals() {
  local signal number
  for signal in TERM HUP INT QUIT USR1 USR2 PIPE ALRM XCPU XFSZ VTALRM PROF IO PWR STKFLT \
    RTMIN RTMAX SEGV ABRT BUS FPE ILL TRAP SYS keys:C-c keys:C-\\; do
    start_game "$BINARY"
    wait_for_text "ESC - End Program"
    case $signal in
      keys:*)
        keys "${signal#keys:}"
        number=$([[ $signal == keys:C-c ]] && kill -l INT || kill -l QUIT)
        ;;
      *)
        number=$(kill -l "$signal")
        kill -"$signal" "$GAME"
        ;;
    esac
    expect_status $((128 + number)) 5
    expect_terminal_restored
    [[ ! -s "$WORK/stderr.txt" ]] || fail "SIG$signal wrote to standard error: $(cat "$WORK/stderr.txt")"
    cleanup
  done
}
