# Sequences the terminal sends that the program has no key for are dropped
# whole: focus reports, keys with unusual modifiers, function keys beyond
# the description, the marks around pasted text (whose text is typed as
# keys). Read by the key probe; then at the menu, where a focus report used
# to be read as Esc and end the program, and so did a reply split across
# reads.
flow_harden_keys() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  start_game "$probe"
  wait_for_file keys.txt 5  # the probe has the terminal
  local -a sent=($'\e[I' $'\e[O' $'\e[1;9A' $'\e[1;8D' $'\e[25;2~' $'\e[57;3u' $'\e[200~ab\r\e[201~' $'\eO5M' x)
  local -a expected=("97" "98" "13" "120" "0 72")
  # Each sequence once the probe has read the one before.
  local key read
  for key in "${sent[@]}"; do
    read=$(bytes_read)
    keys -l "$key"
    wait_for_keys_read "$read" "${#key}"
  done
  keys Up
  expect_probed_keys "${expected[@]}"
  cleanup

  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  # Each report once the game has read the one before; the 3 after them is
  # the first key the menu takes.
  local before read
  before=$(screen_text | sed 19d)
  read=$(bytes_read)
  keys -l $'\e[I'
  wait_for_keys_read "$read" 3
  # Replies split across reads: an OSC string between the ESC and the \ of
  # its end, an SGR mouse report before its final byte; each part 50 ms
  # after the game has read the one before (the read of an ESC waits a
  # little for what follows it: the split is longer than that).
  local part
  for part in $'\e]11;rgb:0/0/0\e' '\' $'\e[<0;12;5' M; do
    read=$(bytes_read)
    keys -l "$part"
    wait_for_keys_read "$read" "${#part}"
    sleep 0.05
  done
  keys -l $'\e[O' 3
  wait_for_text "3 - Turn Printer On "
  [[ "$(screen_text | sed 19d)" == "$before" ]] || fail "a focus report or a split reply changed the menu"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
