#!/usr/bin/env bash
# How much CPU the game uses while it waits: at the menu (a key wait), on
# the game screen once the search is over (the clock ticking, a wait for a
# key or the next second) and during the closing notice (a wait for each
# second), each over 10 s, read from /proc/PID/stat. A measurement, not a
# test: it prints the numbers.
#
#   bench/idle_cpu.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_start bench "${1:-}"

wait_for "ESC - End Program"
sleep 1  # past the start-up
measure "menu" 10

# Into a game, on to its screen once the search is over.
enter_game
sleep 1
measure "game screen" 10
keys Escape
# Back to the menu, through the report when there is one: Esc where it
# asks for Esc or a key, any other key where it asks for any key.
tries=0
while true; do
  pane=$(screen_text)
  if grep -qF "ESC - End Program" <<< "$pane"; then break; fi
  if grep -qF "Press ESC to end" <<< "$pane"; then
    keys Escape
  elif grep -qiF "any key" <<< "$pane"; then
    keys Space
  fi
  sleep 0.3
  tries=$((tries + 1))
  ((tries < 100)) || { echo "the menu did not come back" >&2; exit 1; }
done
sleep 0.5
keys Escape
wait_for "Thank you"
measure "closing notice" 10
