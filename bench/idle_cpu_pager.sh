#!/usr/bin/env bash
# How much CPU the game uses while a page of the manual is on the screen
# (the pager's key wait) and after PgDn, over 10 s each, with its wake-ups
# and context switches, read from /proc/PID as bench/idle_cpu.sh does for
# every waiting screen. A measurement, not a test.
#
#   bench/idle_cpu_pager.sh [path/to/lexipond]      (default: build/lexipond)
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
bench_start bench-pager "${1:-}"

wait_for "ESC - End Program"
open_manual
sleep 1
measure "manual page" 10
keys NPage
wait_for "page 2"
sleep 1
measure "after PgDn" 10
