# Sequences the terminal sends that the program has no key for are dropped
# whole: focus reports, keys with unusual modifiers, function keys beyond
# the description, the marks around pasted text (whose text is typed as
# keys). Read by the key probe; then at the menu, where a focus report used
# to be read as Esc and end the program.
flow_harden_keys() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  start_game "$probe"
  sleep 0.3
  local -a sent=($'\e[I' $'\e[O' $'\e[1;9A' $'\e[1;8D' $'\e[25;2~' $'\e[57;3u' $'\e[200~ab\r\e[201~' $'\eO5M' x)
  local -a expected=("97" "98" "13" "120" "0 72")
  local key
  for key in "${sent[@]}"; do
    keys -l "$key"
    sleep 0.1
  done
  keys Up
  sleep 0.1
  expect_probed_keys "${expected[@]}"
  cleanup

  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  local before
  before=$(screen_text)
  keys -l $'\e[I'
  sleep 0.3
  keys -l $'\e[O'
  sleep 0.5
  [[ "$(screen_text)" == "$before" ]] || fail "a focus report changed the menu"
  keys 3
  wait_for_text "3 - Turn Printer On "
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
