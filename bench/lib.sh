# shellcheck shell=bash
# What the tmux measurements share (idle_cpu.sh, idle_cpu_pager.sh,
# key_echo_latency.sh): a program in a window of a private tmux server,
# keys in and the screen out, the way into a game and into the manual, and
# the program's CPU time, wake-ups and context switches read from /proc.
# Sourced by them; each sets its own shell options.

bench_sockets=()
bench_dirs=()
bench_cleanup() {
  local s d
  for s in "${bench_sockets[@]}"; do tmux -L "$s" kill-server 2>/dev/null || true; done
  for d in "${bench_dirs[@]}"; do rm -rf "$d"; done
}
trap bench_cleanup EXIT

# bench_command NAME COLUMNS ROWS COMMAND...: runs COMMAND in a fresh
# working directory ($work), in the window "bench" (COLUMNS x ROWS) of a
# tmux server of its own ($socket), both named for NAME, with
# TERM=xterm-256color and LANG=C.UTF-8; sets $pid to the command's process
# id. The servers and directories go when the script ends.
bench_command() {
  local name=$1 columns=$2 rows=$3
  shift 3
  command -v tmux >/dev/null || { echo "tmux is needed" >&2; exit 2; }
  socket="lexipond-$name-$$"
  work=$(mktemp -d "${TMPDIR:-/tmp}/lexipond-$name.XXXXXX")
  bench_sockets+=("$socket")
  bench_dirs+=("$work")
  local quoted
  quoted=$(printf '%q ' "$@")
  cat > "$work/run.sh" <<RUN
cd "$work"
export TERM=xterm-256color LANG=C.UTF-8
bash -c 'echo \$\$ > game.pid; exec "\$@"' bash $quoted
exec sleep 600
RUN
  tmux -L "$socket" -f /dev/null new-session -d -x "$columns" -y "$rows" -s bench "bash $work/run.sh"
  until [[ -s "$work/game.pid" ]]; do sleep 0.05; done
  pid=$(cat "$work/game.pid")
}

# bench_start NAME [BINARY [COLUMNS ROWS]]: bench_command for the game
# (default build/lexipond in an 80 x 25 window).
bench_start() {
  local name=$1 binary
  binary=$(realpath "${2:-build/lexipond}")
  [[ -x "$binary" ]] || { echo "no program at $binary (build it first: make build)" >&2; exit 2; }
  bench_command "$name" "${3:-80}" "${4:-25}" "$binary"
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

# open_manual: from the menu into the manual's first page.
open_manual() {
  keys 2
  wait_for "This is the LEXIPOND"
  keys x
  wait_for "Options available are:"
  keys x
  wait_for "Active:"
}

# Nanoseconds the program has run on a CPU (the scheduler's own count,
# /proc/PID/schedstat); where the kernel keeps no such count, the clock
# ticks of /proc/PID/stat in nanoseconds.
cpu_ns() {
  local run stat
  local -a fields
  read -r run _ < "/proc/$pid/schedstat" 2>/dev/null || run=0
  if ((run > 0)); then
    echo "$run"
    return
  fi
  stat=$(cat "/proc/$pid/stat")
  stat=${stat##*) }  # past the command name, which may hold spaces
  read -ra fields <<< "$stat"
  echo $(((fields[11] + fields[12]) * 1000000000 / $(getconf CLK_TCK)))  # fields 14 and 15
}

# The program's context switches: voluntary (it went to sleep in the
# kernel: its wake-ups) and involuntary (it was preempted), as "V I".
switches() {
  awk '/^voluntary_ctxt_switches/ { v = $2 } /^nonvoluntary_ctxt_switches/ { n = $2 } END { print v, n }' \
    "/proc/$pid/status"
}

# counts: the program's CPU nanoseconds, its voluntary and involuntary
# context switches and the time, as "NS V N SECONDS".
counts() {
  local v n
  read -r v n < <(switches)
  echo "$(cpu_ns) $v $n $(date +%s.%N)"
}

# report LABEL BEFORE AFTER [GOALS]: from two counts, the share of one
# core used between them (to 0.001 %), the wake-ups and the context
# switches a second; with GOALS (any word), the waiting game screen's goals
# beside the figures: at most one wake-up a second (one for each second
# the span began), at most 2.5 context switches a second, under 0.1 % of
# one core.
report() {
  local label=$1 before=$2 after=$3 goals=${4:-}
  awk -v l="$label" -v b="$before" -v a="$after" -v goals="$goals" 'BEGIN {
      split(b, x, " "); split(a, y, " ");
      d = y[4] - x[4]; v = y[2] - x[2]; n = y[3] - x[3]; sw = (v + n) / d; cpu = 100 * (y[1] - x[1]) / 1e9 / d;
      line = sprintf("%-15s %7.3f %% of one core, %5.2f wake-ups/s, %5.2f context switches/s (%d voluntary, %d involuntary in %.1f s)",
                     l, cpu, v / d, sw, v, n, d);
      if (goals != "") {
        met = v <= int(d) + 1 && sw <= 2.5 && cpu < 0.1;
        line = line sprintf("; goals: at most 1 wake-up/s, 2.5 context switches/s, 0.1 %% of one core: %s", met ? "met" : "NOT met");
      }
      print line }'
}

# measure LABEL SECONDS [GOALS]: report over that many seconds.
measure() {
  local label=$1 seconds=$2 goals=${3:-} before
  before=$(counts)
  sleep "$seconds"
  report "$label" "$before" "$(counts)" "$goals"
}
