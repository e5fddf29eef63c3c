# shellcheck shell=bash
# What the tmux measurements share (idle_cpu.sh, idle_cpu_pager.sh,
# key_echo_latency.sh): the real program in an 80 x 25 window of a private
# tmux server, keys in and the screen out, the way into a game, and the
# program's CPU time and wake-ups read from /proc. Sourced by them; each
# sets its own shell options.

# bench_start NAME [BINARY]: runs BINARY (default build/lexipond) in a fresh
# working directory ($work), in the window "bench" of a tmux server of its
# own ($socket), both named for NAME; sets $pid to the program's process
# id. The server and the directory go when the script ends.
bench_start() {
  local name=$1 binary
  binary=$(realpath "${2:-build/lexipond}")
  [[ -x "$binary" ]] || { echo "no program at $binary (build it first: make build)" >&2; exit 2; }
  command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }

  socket="lexipond-$name-$$"
  work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-$name.XXXXXX")
  trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

  cat > "$work/run.sh" <<RUN
cd "$work"
export TERM=xterm-256color LANG=C.UTF-8
bash -c 'echo \$\$ > game.pid; exec "\$0"' "$binary"
exec sleep 600
RUN
  tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 -s bench "bash $work/run.sh"
  until [[ -s "$work/game.pid" ]]; do sleep 0.05; done
  pid=$(cat "$work/game.pid")
}

keys() { tmux -L "$socket" send-keys -t bench "$@"; }

screen_text() { tmux -L "$socket" capture-pane -p -t bench; }

# wait_for TEXT: until TEXT is on the screen; the script ends after 10 s.
wait_for() {
  local text=$1 tries=0
  until screen_text | grep -qF -- "$text"; do
    sleep 0.1
    tries=$((tries + 1))
    ((tries < 100)) || { echo "'$text' did not appear" >&2; exit 1; }
  done
}

# enter_game: from the menu into a game of 7 letters (the name "bench"
# where the program asks for one), on to the game screen once the search
# is over.
enter_game() {
  local tries=0
  keys 1
  until screen_text | grep -qF "What word length do you want"; do
    if screen_text | grep -qF "Type your name:"; then
      keys bench Enter
    fi
    sleep 0.1
    tries=$((tries + 1))
    ((tries < 100)) || { echo "the word-length prompt did not appear" >&2; exit 1; }
  done
  keys 7 Enter
  wait_for "Press any key to start"
  keys Space
  wait_for "I found"
}

# utime + stime of the program, in clock ticks.
cpu_ticks() {
  local stat
  local -a fields
  stat=$(cat "/proc/$pid/stat")
  stat=${stat##*) }  # past the command name, which may hold spaces
  read -ra fields <<< "$stat"
  echo $((fields[11] + fields[12]))  # fields 14 and 15 of the whole line
}

# How often the program has gone to sleep in the kernel: its wake-ups.
wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$pid/status"; }

# measure LABEL SECONDS: prints the share of one core used over that time
# (the kernel counts CPU time in ticks of 1/CLK_TCK s), and the wake-ups.
measure() {
  local label=$1 seconds=$2 before after start end woke ticks_per_second
  ticks_per_second=$(getconf CLK_TCK)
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
