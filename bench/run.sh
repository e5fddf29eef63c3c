#!/bin/sh
# Builds and runs every benchmark: the search per target length with each
# lookup, the search with the game's poll step, the build of the full list
# (in memory and as the lexipond-words process), lexipond-words solve
# against an -w, and, where tmux is at hand, the waiting screens' CPU and
# wake-ups and the key echo on the game screen.
#
# Usage: bench/run.sh [BUILD_DIR]   (default /tmp/build-bench; a release build)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-/tmp/build-bench}
cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DLEXIPOND_BENCH=ON -DLEXIPOND_TESTS=OFF > /dev/null
cmake --build "$build" -j"$(nproc)" --target analysis_bench search_bench game_bench lexipond lexipond-words lexipond_word_files \
  > /dev/null

"$build/bench/search_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2

echo
"$build/bench/analysis_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2

echo
"$build/bench/game_bench" --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2

echo
echo "lexipond-words build of the full list, as a process (median of 5):"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for i in 1 2 3 4 5; do
  t0=$(date +%s%N); "$build/tools/lexipond-words" build "$here/../data/words.txt" "$out"; t1=$(date +%s%N)
  echo $(( (t1 - t0) / 1000000 ))
done | sort -n | awk '{ v[NR] = $1 } END { print "  median " v[3] " ms" }'

echo
"$here/solve_vs_an.sh" "$build" 20

if command -v tmux > /dev/null; then
  echo
  "$here/idle_cpu.sh" "$build/lexipond"
  "$here/key_echo_latency.sh" "$build/lexipond"
fi
