#!/usr/bin/env bash
# How long a game of TRAMPOLINES takes, as a player sees it, at its two
# waits: the real program in an 80 x 25 tmux window, in a folder whose word
# files hold one 11-letter word, TRAMPOLINES (the others are the full
# files), so that every game of 11 letters is a game of its 1,074 words. A
# tmux control-mode client sends each key and times the output that answers
# it: the start key to "I found" (the search), against the bare solver as
# a process (lexipond-words solve TRAMPOLINES over the same files); and Esc
# on the game screen to "Press any key for SUMMARY" (the report), with the
# printer echo on and off. Games alternate between the echo on and off
# (switched at the menu); the medians are printed with their ratios. A
# measurement, not a test.
#
#   bench/report_echo_latency.sh [path/to/lexipond] [GAMES]   (default: build/lexipond, 12)
set -euo pipefail

command -v python3 >/dev/null || { echo "python3 is needed" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=bench/lib.sh
source "$here/lib.sh"
binary=$(realpath "${1:-build/lexipond}")
games=${2:-12}
words_tool="$(dirname "$binary")/tools/lexipond-words"
[[ -x "$words_tool" ]] || { echo "no word tool at $words_tool" >&2; exit 2; }

# The word files, built before the game starts in the folder.
list=$(mktemp)
awk '{ if (length($1) != 11 || $1 == "trampolines") print }' "$here/../data/words.txt" > "$list"
bench_start report "$binary"
"$words_tool" build "$list" "$work"
rm -f "$list"
wait_for "ESC - End Program"

# The bare solver over the same files, as a process: the median of 21 runs,
# in milliseconds.
solver_ms=$(for _ in $(seq 21); do
  t0=$EPOCHREALTIME
  "$words_tool" solve trampolines "$work" > /dev/null
  t1=$EPOCHREALTIME
  echo $(( ${t1/./} - ${t0/./} ))
done | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f", v[int((NR + 1) / 2)] / 1000 }')

python3 - "$socket" "$games" "$solver_ms" <<'PY'
import os, select, statistics, subprocess, sys, time

socket, games, solver_ms = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])

def screen():
    return subprocess.run(["tmux", "-L", socket, "capture-pane", "-p", "-t", "bench"],
                          capture_output=True, text=True).stdout

def keys(*names):
    subprocess.run(["tmux", "-L", socket, "send-keys", "-t", "bench", *names], check=True)

def wait_for(*texts, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        shown = screen()
        for text in texts:
            if text in shown:
                return text
        time.sleep(0.02)
    sys.exit("none of %r appeared:\n%s" % (texts, screen()))

client = subprocess.Popen(["tmux", "-L", socket, "-C", "attach", "-t", "bench"],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=0)
buffer = b""

def drain(timeout):
    global buffer
    end = time.monotonic() + timeout
    while True:
        left = end - time.monotonic()
        if left <= 0 or not select.select([client.stdout], [], [], left)[0]:
            return
        buffer += os.read(client.stdout.fileno(), 65536)

def timed_key(key, answer, what):
    """Sends the key and returns the milliseconds until the answer is output."""
    global buffer
    drain(0.2)
    buffer = b""
    start = time.monotonic()
    client.stdin.write(b"send-keys -t bench " + key + b"\n")
    while time.monotonic() - start < 10:
        if select.select([client.stdout], [], [], 0.5)[0]:
            buffer += os.read(client.stdout.fileno(), 65536)
            if answer in buffer:
                return (time.monotonic() - start) * 1000
    sys.exit(what + " did not appear:\n" + screen())

def set_echo(on):
    wait_for("ESC - End Program")
    if ("Turn Printer Off" in screen()) != on:
        keys("3")
        wait_for("Turn Printer Off" if on else "Turn Printer On")

found = []

def play(count):
    times = []
    keys("1")
    shown = wait_for("Type your name:", "Is your NAME on file")
    if shown == "Type your name:":
        keys("-l", "bench")
        keys("Enter")
    else:
        keys("y")
        wait_for("Then are you")
        keys("y")
    for game in range(count):
        wait_for("What word length do you want")
        keys("-l", "11")
        keys("Enter")
        wait_for("Press any key to start")
        found.append(timed_key(b"Space", b"I found", "I found"))
        wait_for("I found")  # the search is over: the report alone is timed
        times.append(timed_key(b"Escape", b"SUMMARY", "the word lists"))
        time.sleep(0.2)
        keys("Space")
        wait_for("Point SUMMARY")
        time.sleep(0.2)
        keys("Space")  # the result enters the table: the table follows
        time.sleep(0.4)
        keys("Space" if game + 1 < count else "Escape")
    # The end of play: the five tables, each ended by a key.
    end = time.monotonic() + 30
    while "ESC - End Program" not in screen() and time.monotonic() < end:
        keys("Space")
        time.sleep(0.3)
    return times

drain(0.5)
on, off = [], []
for round in range(2):
    set_echo(True)
    on += play(games // 4 or 1)
    set_echo(False)
    off += play(games // 4 or 1)
client.stdin.close()
client.terminate()
m_found = statistics.median(found)
print("start key to I found for TRAMPOLINES: median %.2f ms (%d games); the bare solver as a process: "
      "median %.2f ms" % (m_found, len(found), solver_ms))
ratio = m_found / solver_ms
print("start key to I found in tmux: %.2f x the bare solver as a process; goal: %s"
      % (ratio, "within 3 x: met" if ratio <= 3 else "within 3 x: NOT met"))
m_on, m_off = statistics.median(on), statistics.median(off)
print("Esc to the word lists of TRAMPOLINES: echo off median %.1f ms (%d games), echo on median %.1f ms (%d games)"
      % (m_off, len(off), m_on, len(on)))
ratio = m_on / m_off
print("report with the printer echo on in tmux: %.2f x the report with it off; goal: %s"
      % (ratio, "at most 1.1 x: met" if ratio <= 1.1 else "at most 1.1 x: NOT met"))
PY
reports=$(grep -c "The following words may be found in TRAMPOLINES:" "$work/LPT1.PRN" || true)
echo "LPT1.PRN holds $reports reports of TRAMPOLINES ($(wc -c < "$work/LPT1.PRN") bytes)"
