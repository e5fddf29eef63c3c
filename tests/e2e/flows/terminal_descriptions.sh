# The cursor and paging keys in their common sequences, replies from the
# terminal and mouse reports, under terminal descriptions that name some
# of those keys and lack others: each sequence is the key it is, unless the
# description names that sequence as a key of its own (xterm-mono calls
# ESC [ 1 ~ and ESC [ 4 ~ Find and Select, which the program has no use
# for); strings and reports are dropped whole, with the key after them
# kept; a bad UTF-8 byte spoils nothing after it. Read by the key probe,
# then at the game's menu.
flow_terminal_descriptions() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  # The sequence sent, and the key it is ("-" for none).
  local -a table=(
    $'\e[5~' "0 73"
    $'\e[6~' "0 81"
    $'\e[5;5~' "0 132"
    $'\e[6;5~' "0 118"
    $'\e[1~' "0 71"
    $'\e[4~' "0 79"
    $'\e[H' "0 71"
    $'\e[F' "0 79"
    $'\eOH' "0 71"
    $'\eOF' "0 79"
    $'\e[A' "0 72"
    $'\eOB' "0 80"
    $'\e]11;rgb:0000/0000/0000\e\\' -
    $'\e]10;rgb:ffff/ffff/ffff\a' -
    $'\eP1$r0m\e\\' -
    $'\e_Gi=1;OK\e\\' -
    $'\e[<0;12;5M' -
    $'\e[<0;12;5m' -
    $'\e[M !!' -
    $'\e[M#ab' -
    a "97"
  )
  local term
  for term in vt100 screen screen-256color linux xterm-mono xterm-256color; do
    infocmp "$term" > /dev/null 2>&1 || fail "the terminal description $term is not installed"
    GAME_TERM=$term start_game "$probe"
    wait_for_file keys.txt 5  # the probe has the terminal
    local -a expected=()
    local i read
    for ((i = 0; i < ${#table[@]}; i += 2)); do
      # Each sequence once the probe has read the one before.
      read=$(bytes_read)
      keys -l "${table[i]}"
      wait_for_keys_read "$read" "${#table[i]}"
      local key=${table[i + 1]}
      if [[ $term == xterm-mono && (${table[i]} == $'\e[1~' || ${table[i]} == $'\e[4~') ]]; then
        key=-  # named Find and Select by the description
      fi
      [[ $key == - ]] || expected+=("$key")
    done
    # C3 41 in one read: the A stands.
    read=$(bytes_read)
    keys -H c3 41
    wait_for_keys_read "$read" 2
    expected+=("65")
    echo "TERM=$term" >&2
    expect_probed_keys "${expected[@]}"
    cleanup
  done

  # At the menu of the game, where an OSC reply used to be read as Esc and
  # end the program: replies and mouse reports change nothing, and the
  # menu's keys still work after them.
  start_game "$BINARY"
  wait_for_text "ESC - End Program"
  # The 3 after them is the first key the menu takes.
  local before
  before=$(screen_text | sed 19d)
  keys -l $'\e]11;rgb:0000/0000/0000\e\\'
  keys -l $'\eP1$r0m\e\\'
  keys -l $'\e[<0;12;5M'
  keys 3
  wait_for_text "3 - Turn Printer On "
  [[ "$(screen_text | sed 19d)" == "$before" ]] || fail "a reply from the terminal changed the menu"
  kill -TERM "$GAME"
  expect_status 143 5
  expect_terminal_restored
}
