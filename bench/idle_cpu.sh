#!/usr/bin/env bash
# How much the game costs while it waits, on every screen that waits for
# the player: the menu, the game screen once the search is over (the clock
# ticking: a wait for a key or the next second), the word lists, the point
# summary, the best-games table, a page of the manual, and the closing
# notice (a wait for each second). For each, over IDLE_SECONDS (default 10;
# the closing notice at most 10; the game screen GAME_SECONDS, default 60,
# so that its context switches resolve 0.02 a second): the share of one
# core (the scheduler's count in nanoseconds, to 0.001 %), the wake-ups a
# second (voluntary context switches) and all context switches a second
# (voluntary and involuntary), read from /proc/PID. The game screen's line
# names its goals: what a player notices of a screen that waits is the
# machine kept awake and the battery used.
#
# Beside the game screen, over the same seconds, a reference clock: a
# process that waits in poll() for the next second (half a second off the
# game's ticks, so that the two do not meet) and then writes two bytes to
# its own tmux window with write(), as the game does for its clock. A write
# to a pseudo-terminal wakes a kernel worker, which may preempt the writer
# on its processor between its write and its next wait: the reference's
# involuntary switches are those.
# A measurement, not a test: it prints the numbers.
#
#   bench/idle_cpu.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
seconds=${IDLE_SECONDS:-10}
game_seconds=${GAME_SECONDS:-60}

reference=
if command -v python3 > /dev/null; then
  bench_command reference 80 25 python3 -c '
import os, select, time
waits = select.poll()
waits.register(0, select.POLLIN)
digit = 0
while True:
    left = (1.5 - time.time() % 1.0) % 1.0
    waits.poll(max(1, int(left * 1000) + 1))
    digit = (digit + 1) % 10
    os.write(1, b"\r%d" % digit)
'
  reference=$pid
fi

bench_start idle "${1:-}"

wait_for "ESC - End Program"
sleep 1  # past the start-up
measure "menu" "$seconds"

enter_game
sleep 1
if [[ -n "$reference" ]]; then
  reference_before=$(pid=$reference counts)
  game_before=$(counts)
  sleep "$game_seconds"
  game_after=$(counts)
  reference_after=$(pid=$reference counts)
  report "game screen" "$game_before" "$game_after" goals
  report "reference clock" "$reference_before" "$reference_after"
else
  measure "game screen" "$game_seconds" goals
  echo "python3 is not installed: no reference clock"
fi

keys Escape
wait_for "Press any key for SUMMARY"
sleep 0.5
measure "word lists" "$seconds"
keys Space
wait_for "Strike any key to continue"
sleep 0.5
measure "summary" "$seconds"
keys Space
wait_for "Press ESC to end or any key to continue"
sleep 0.5
measure "best games" "$seconds"

# Back to the menu: Esc where it asks for Esc or a key, any other key
# where it asks for any key.
keys Escape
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
open_manual
sleep 0.5
measure "manual page" "$seconds"
keys Escape
wait_for "ESC - End Program"

sleep 0.5
keys Escape
wait_for "Thank you"
measure "closing notice" "$((seconds < 10 ? seconds : 10))"
