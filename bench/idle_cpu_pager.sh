#!/usr/bin/env bash
# How much CPU the game uses while a page of the manual is on the screen
# (the pager's key wait), over 10 s, read from /proc/PID/stat as
# bench/idle_cpu.sh does for the menu. A measurement, not a test.
#
#   bench/idle_cpu_pager.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

binary=$(realpath "${1:-build/lexipond}")
[[ -x "$binary" ]] || { echo "no program at $binary (build it first: make build)" >&2; exit 2; }
command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }

socket="lexipond-bench-pager-$$"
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

cpu_ticks() {
  local stat
  stat=$(cat "/proc/$pid/stat")
  stat=${stat##*) }
  read -ra fields <<< "$stat"
  echo $((fields[11] + fields[12]))
}

wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }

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
tmux -L "$socket" send-keys -t bench 2
wait_for "This is the LEXIPOND"
tmux -L "$socket" send-keys -t bench x
wait_for "Options available are:"
tmux -L "$socket" send-keys -t bench x
wait_for "Active:"
sleep 1
measure "manual page" 10
tmux -L "$socket" send-keys -t bench NPage
wait_for "page 2"
sleep 1
measure "after PgDn" 10
