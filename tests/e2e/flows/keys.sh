# Keys as the terminal sends them reach the program in their PC forms:
# function, cursor and Ctrl-paging keys as 0 and the scan code, Alt-letters
# from Esc and the letter, UTF-8 letters as their code page 437 bytes, Esc
# alone as 27. Read by the key probe, which runs the terminal code alone.
flow_keys() {
  local probe=${LEXIPOND_KEY_PROBE:-}
  [[ -x "$probe" ]] || fail "LEXIPOND_KEY_PROBE does not name the key probe"
  start_game "$probe"
  wait_for_file keys.txt 5  # the probe has the terminal
  local -a sent=(F1 F10 Home Up PPage Left Right End Down NPage IC DC C-NPage C-PPage
    M-p M-q M-a M-l M-z M-m Escape Enter BSpace Tab a Z é ü °)
  local -a expected=("0 59" "0 68" "0 71" "0 72" "0 73" "0 75" "0 77" "0 79" "0 80" "0 81"
    "0 82" "0 83" "0 118" "0 132" "0 25" "0 16" "0 30" "0 38" "0 44" "0 50" "27" "13" "8"
    "9" "97" "90" "130" "129" "248")
  # Each key once the one before has come out of the probe: an Esc and the
  # next key must not run together into an Alt key.
  local key count=0
  for key in "${sent[@]}"; do
    keys "$key"
    count=$((count + 1))
    wait_until 5 "key $count ($key) did not come out of the probe" '(($(probed_key_count) >= count))'
  done
  expect_probed_keys "${expected[@]}"
}
