# Whatever stands where the spool file LPT1.PRN should be, the game starts
# at once: a FIFO nobody reads, a loop of links or a link to nothing in a
# missing folder is a printer that is not ready (the echo switched off); a
# link to the null device takes the probe. A signal ends the game as ever.
flow_harden_odd_files() {
  local kind
  for kind in fifo loop dangling null; do
    new_work
    case $kind in
      fifo) mkfifo "$WORK/LPT1.PRN" ;;
      loop) ln -s LPT1.PRN "$WORK/LPT1.PRN" ;;
      dangling) ln -s missing/LPT1.PRN "$WORK/LPT1.PRN" ;;
      null) ln -s /dev/null "$WORK/LPT1.PRN" ;;
    esac
    start_game "$BINARY"
    wait_for_text "ESC - End Program" 5
    if [[ $kind == null ]]; then
      text_at 19 32 "3 - Turn Printer Off"
    else
      text_at 19 32 "3 - Turn Printer On "
      # Switching it on asks the printer again, and again it is not ready:
      # a beep, and the echo stays off.
      tmux -L "$SOCKET" kill-session -C -t "$SESSION"  # clears the bell flag
      keys 3
      wait_until 5 "no beep when switching on a printer that is not ready" '[[ "$(pane_flag window_bell_flag)" == 1 ]]'
      text_at 19 32 "3 - Turn Printer On "
    fi
    kill -TERM "$GAME"
    expect_status 143 5
    expect_terminal_restored
    [[ ! -s "$WORK/stderr.txt" ]] || fail "LPT1.PRN as $kind: $(cat "$WORK/stderr.txt")"
    cleanup
  done
}
