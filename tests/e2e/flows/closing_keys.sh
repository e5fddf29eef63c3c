# Keys typed while the program ends stay in the program: an interactive
# shell starts Lexipond, and a command typed during the closing notice is
# not run by the shell afterwards, whether the notice runs out or a signal
# ends the program during it. The shell itself still runs what is typed
# once its prompt is back.
flow_closing_keys() {
  new_work
  cat > "$WORK/tmux.conf" <<'CONF'
set -g default-terminal "xterm-256color"
set -g status off
CONF
  tmux -L "$SOCKET" -f "$WORK/tmux.conf" new-session -d -x 80 -y 25 -s "$SESSION" -c "$WORK" \
    "env -i HOME='$WORK' PATH='$PATH' TERM=xterm-256color LANG=C.UTF-8 PS1='ready\$ ' bash --norc --noprofile -i" ||
    fail "tmux would not start"
  wait_for_text 'ready$'
  local ending
  for ending in notice signal; do
    rm -f "$WORK/game.pid"
    keys -l "clear; bash -c 'echo \$\$ > game.pid; exec \"\$0\"' '$BINARY'"
    keys Enter
    wait_for_text "ESC - End Program"
    keys Escape
    wait_for_text "Thank you" 5
    keys -l "touch LEAKED"
    keys Enter
    if [[ $ending == signal ]]; then
      # Once what was typed waits in the terminal, unread.
      wait_until 5 "what was typed did not reach the terminal" '(($(terminal_input_pending) >= 13))'
      kill -TERM "$(cat "$WORK/game.pid")"
    fi
    wait_for_text 'ready$' 20
    keys -l "touch AFTER.$ending"
    keys Enter
    wait_for_file "AFTER.$ending" 5
    [[ ! -e "$WORK/LEAKED" ]] || fail "the shell ran what was typed during the closing notice ($ending)"
  done
}
