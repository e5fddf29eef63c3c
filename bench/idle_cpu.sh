#!/usr/bin/env bash
# How much CPU the game uses while it waits: at the menu (a key wait), on
# the game screen once the search is over (the clock ticking, a wait for a
# key or the next second) and during the closing notice (a wait for each
# second), each over 10 s, read from /proc/PID/stat. A measurement, not a
# test: it prints the numbers.
#
#   bench/idle_cpu.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

binary=$(realpath "${1:-build/lexipond}")
[[ -x "$binary" ]] || { echo "no program at $binary (build it first: make build)" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }

socket="lexipond-bench-$$"
work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-bench.XXXXXX")
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

cat > "$work/run.sh" <<RUN
cd "$work"
export TERM=xterm-256color LANG=C.UTF-8
bash -c 'echo \$\$ > game.pid; exec "\$0"' "$binary"
exec sleep 600
RUN
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s bench "bash $work/run.sh"

wait_for() {
  local text=$1 tries=0
  until tmux -L "$socket" capture-pane -p -t bench | grep -qF -- "$text"; do
    sleep 0.1
    tries=$((tries + 1))
    ((tries < 100)) || { echo "'$text' did not appear" >&2; exit 1; }
  done
}

until [[ -s "$work/game.pid" ]]; do sleep 0.05; done
pid=$(cat "$work/game.pid")
ticks_per_second=$(getconf CLK_TCK)

# utime + stime of the process, in clock ticks.
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$pid/stat")
  stat=${stat##*) }  # past the command name, which may hold spaces
  read -ra fields <<< "$stat"
  echo $((fields[11] + fields[12]))  # fields 14 and 15 of the whole line
}

# How often the process has gone to sleep in the kernel: its wake-ups.
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }

# measure LABEL SECONDS: the share of one core used over that time (the
# kernel counts CPU time in ticks of 1/CLK_TCK s), and the wake-ups.
measure() {
  local label=$1 seconds=$2 before after start end woke
  before=$(cpu_ticks)
  woke=$(wakeups)
  start=$(date +%s.%N)
  sleep "$seconds"
  after=$(cpu_ticks)
  woke=$(($(wakeups) - woke))
  end=$(date +%s.%N)
  awk -v l="$label" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$start" -v e="$end" \
    -v w="$woke" 'BEGIN { cpu = t / hz; d = e - s;
      printf "%-16s %.3f s of CPU in %.2f s: %.2f%% of one core (resolution %.2f%%), %d wake-ups\n",
             l, cpu, d, 100 * cpu / d, 100 / hz / d, w }'
}

wait_for "ESC - End Program"
sleep 1  # past the start-up
measure "menu" 10

# Into a game: the name first when the program asks for one.
tmux -L "$socket" send-keys -t bench 1
tries=0
until tmux -L "$socket" capture-pane -p -t bench | grep -qF "What word length do you want"; do
  if tmux -L "$socket" capture-pane -p -t bench | grep -qF "Type your name:"; then
    tmux -L "$socket" send-keys -t bench bench Enter
  fi
  sleep 0.1
  tries=$((tries + 1))
  ((tries < 100)) || { echo "the word-length prompt did not appear" >&2; exit 1; }
done
tmux -L "$socket" send-keys -t bench 7 Enter
wait_for "Press any key to start"
tmux -L "$socket" send-keys -t bench Space
wait_for "I found"
sleep 1
measure "game screen" 10
tmux -L "$socket" send-keys -t bench Escape
# Back to the menu, through the report when there is one: Esc where it
# asks for Esc or a key, any other key where it asks for any key.
tries=0
while true; do
  pane=$(tmux -L "$socket" capture-pane -p -t bench)
  if grep -qF "ESC - End Program" <<< "$pane"; then break; fi
  if grep -qF "Press ESC to end" <<< "$pane"; then
    tmux -L "$socket" send-keys -t bench Escape
  elif grep -qiF "any key" <<< "$pane"; then
    tmux -L "$socket" send-keys -t bench Space
  fi
  sleep 0.3
  tries=$((tries + 1))
  ((tries < 100)) || { echo "the menu did not come back" >&2; exit 1; }
done
sleep 0.5
tmux -L "$socket" send-keys -t bench Escape
wait_for "Thank you"
measure "closing notice" 10
