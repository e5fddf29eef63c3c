# Keys typed while the program ends stay in the program: an interactive
# shell starts Lexipond, and a command typed during the closing notice is
# not run by the shell afterwards when a signal ends the program during it.
# The shell itself still runs what is typed once its prompt is back. (When
# the notice runs out, the flow title_menu_and_end sees nothing typed left
# in the terminal.)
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
  keys -l "clear; bash -c 'echo \$\$ > game.pid; exec \"\$0\"' '$BINARY'"
  keys Enter
  wait_for_text "ESC - End Program"
  keys Escape
  wait_for_text "Thank you" 5
  keys -l "touch LEAKED"
  keys Enter
  # Once what was typed waits in the terminal, unread.
  wait_until 5 "what was typed did not reach the terminal" '(($(terminal_input_pending) >= 13))'
  kill -TERM "$(cat "$WORK/game.pid")"
  wait_for_text 'ready$' 10
  keys -l "touch AFTER"
  keys Enter
  wait_for_file AFTER 5
  [[ ! -e "$WORK/LEAKED" ]] || fail "the shell ran what was typed during the closing notice"
}
