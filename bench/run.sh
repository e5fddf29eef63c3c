#!/bin/sh
# Builds a release build and runs every benchmark, one line below per
# measurement: the search per target length and for TRAMPOLINES with each
# lookup (and counted in instructions, where valgrind is installed), the
# word-file build, the search
# with the game's poll step on the headless machine and on a
# pseudo-terminal, the report with the printer echo on and off, the build of the full list (in memory and as the
# lexipond-words process), lexipond-words solve against an -w, the game's
# end when its terminal hangs up, and, where tmux is at hand, the waiting
# screens' CPU, wake-ups and context switches and the key echo against cat
# and boggle. Each measurement prints its
# goals beside its figures; they are listed again at the end.
#
# Usage: bench/run.sh [BUILD_DIR]   (default /tmp/build-bench; a release build)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# Debian installs an and boggle, the references, among the games.
PATH=$PATH:/usr/games
export PATH
build=${1:-/tmp/build-bench}
cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEXIPOND_BENCH=ON -DLEXIPOND_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" \
  --target analysis_bench search_bench game_bench terminal_bench printer_echo_bench lexipond lexipond-words \
  lexipond_data \
  > /dev/null

log=$(mktemp)
out=$(mktemp -d)
trap 'rm -rf "$log" "$out"' EXIT

# measure TITLE COMMAND...: runs one measurement, its output kept for the
# list of goals.
measure() {
  title=$1
  shift
  printf '\n== %s\n' "$title" | tee -a "$log"
  "$@" 2>&1 | tee -a "$log"
}

build_as_process() {
  for i in 1 2 3 4 5; do
    t0=$(date +%s%N); "$build/tools/lexipond-words" build "$here/../data/words.txt" "$out"; t1=$(date +%s%N)
    echo $(( (t1 - t0) / 1000000 ))
  done | sort -n | awk '{ v[NR] = $1 } END { print "median " v[3] " ms of 5" }'
}

have_tmux() { command -v tmux > /dev/null; }

measure "search per target length and for TRAMPOLINES, each lookup" "$build/bench/search_bench" \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2
measure "the search counted in instructions per target" "$here/search_instructions.sh" "$build"
measure "word-file build" "$build/bench/analysis_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
measure "poll step on the headless machine" "$build/bench/game_bench" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
measure "poll step on a pseudo-terminal" "$build/bench/terminal_bench" --benchmark_repetitions=9 \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_min_time=0.2
measure "the report with the printer echo on and off, on a pseudo-terminal" "$build/bench/printer_echo_bench" \
  --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.5
measure "lexipond-words build of the full list, as a process" build_as_process
measure "lexipond-words solve against an -w" "$here/solve_vs_an.sh" "$build" 20
measure "the terminal hangs up: the game ends, no spin" "$here/hangup_cpu.sh" "$build/lexipond"
if have_tmux; then
  measure "waiting screens: CPU, wake-ups, context switches" "$here/idle_cpu.sh" "$build/lexipond"
  measure "key echo on the game screen, against cat and boggle" "$here/key_echo_latency.sh" "$build/lexipond"
  measure "a game of TRAMPOLINES in tmux: the start key to I found, the report with the echo on and off" \
    "$here/report_echo_latency.sh" "$build/lexipond" 12
else
  echo "tmux is not installed: the waiting screens and the key echo are not measured"
fi

printf '\n== goals\n'
grep -E 'goal|met$|MISSED$' "$log" || echo "no goals were measured"
